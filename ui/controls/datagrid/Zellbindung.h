#pragma once

// Die getypte Verbindung einer Spalte mit einem Wert des Zeilenelements. Alles, was das Gitter mit
// Zellwerten tut, geht hierüber: lesen, in einen Zeichenpuffer schreiben (Anzeige und Kopie), den
// Zustand eines Kästchens geben, zwei Zeilen ordnen, einen Wert oder einen getippten Text schreiben
// (mit deutschen Meldungen) und tiefere Pfadstufen beobachten. Eine Bindung hält keinen Zustand je
// Zeile; eine Instanz dient allen Zeilen.
//
// Zellbindung<> ist die untypisierte Basis, die das Gitter ruft, ohne die Typen zu kennen;
// Zellbindung<TElement, TWert> die getypte Form über einem IBindingPath. Zeichen zählen
// UTF-16-Einheiten wie der Zelltext, in den sie geschrieben werden. Zahlen und GUIDs schreiben
// ohne Speicheranforderung in den Puffer des Aufrufers (unter 128 Einheiten über einen Kratzer auf
// dem Stapel). Nur auf dem UI-Thread.

#include <algorithm>
#include <any>
#include <charconv>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/Fehler.h"
#include "base/Kultur.h"
#include "base/Sortierfolge.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/datagrid/Zellwerte.h"
#include "ui/core/Anwendung.h"
#include "ui/core/BindingPath.h"
#include "ui/core/IList.h"
#include "ui/core/Verweisstufe.h"

namespace velmor::ui {

// Der Werttyp einer Bindung: sein kurzer Name für Meldungen und der C++-Typ.
struct Zellwerttyp {
  std::string Name;
  const std::type_info* Typ;
  bool KannNull;
};

// Die Werte einer Spalte für viele Zeilen, einmal gelesen, damit ein Sortieren nicht bei jedem
// Vergleich durch den Pfad liest. Vergleiche ordnet zwei Zeilen genau wie TryVergleiche ihrer
// Elemente; ein Lesefehler einer Zeile kommt erst zurück, wenn ein Vergleich sie braucht.
class Zellschluessel {
 public:
  virtual ~Zellschluessel() = default;
  // Liest den Wert des Elements für die Stelle i (ungemeldet) und ersetzt, was dort stand; ein
  // Lesefehler bleibt bei der Stelle, bis ein Vergleich sie braucht oder sie neu gelesen wird.
  virtual void Lies(std::int32_t i, const ObjektRef& element) = 0;
  // Lies für die Stellen 0 bis elemente.size() - 1, in einem Lauf ohne Umweg je Zeile.
  virtual void LiesAlle(const std::vector<ObjektRef>& elemente) {
    for (std::size_t k = 0; k < elemente.size(); ++k)
      Lies(static_cast<std::int32_t>(k), elemente[k]);
  }
  virtual std::int32_t Vergleiche(std::int32_t i, std::int32_t j, std::exception_ptr& fehler) const = 0;
  // Sortiert die Zeilen allein nach diesen Werten (Gleichstand nach Index), wenn das ohne Fehler
  // geht: kein Lesefehler und ein Typ mit Ordnung. Sonst false, und zeilen bleibt, wie es war.
  // Danach sind die Werte verbraucht.
  virtual bool Sortiere(std::vector<std::int32_t>& zeilen, bool absteigend) = 0;
};

template <class TElement = void, class TWert = void>
class Zellbindung;

template <>
class Zellbindung<void, void> {
 public:
  static constexpr std::int32_t kMaxText = 65536;
  static constexpr std::size_t kMaxZitat = 40;

  // Zustände eines Kästchens.
  static constexpr std::int32_t kKeinWert = 0;
  static constexpr std::int32_t kAus = 1;
  static constexpr std::int32_t kAn = 2;
  // Ein optionaler Wahrheitswert ohne Wert.
  static constexpr std::int32_t kUnbestimmt = 3;

  virtual ~Zellbindung() = default;

  virtual const Zellwerttyp& Werttyp() const noexcept = 0;
  virtual bool IstWahrheitswert() const noexcept = 0;
  // Ob die Bindung Werte zurückschreibt.
  virtual bool IstSchreibbar() const noexcept = 0;
  // Der Wert untypisiert: UI-Objekte als ObjektRef, optionale Werte als ihr Inhalt, leer für keinen.
  virtual bool Lies(const ObjektRef& element, std::any& wert) const = 0;
  // Wie Lies, nur kommt ein Wert vom Typ std::string in text statt in wert (istText wahr, wert
  // leer): text behält seinen Platz, so kostet wiederholtes Lesen über einen Verweispfad nichts.
  virtual bool LiesMitText(const ObjektRef& element, std::string& /*text*/, bool& istText,
                           std::any& wert) const {
    istText = false;
    return Lies(element, wert);
  }
  // Schreibt den Anzeigetext in ziel, gekürzt auf laenge; die Zahl der Einheiten.
  virtual std::int32_t Formatiere(const ObjektRef& element, char16_t* ziel, std::int32_t laenge,
                                  std::string_view format, const base::Kultur& kultur) const = 0;
  virtual std::int32_t LiesKaestchen(const ObjektRef& element) const = 0;
  // Fehler beim Lesen oder ein Typ ohne Ordnung kommen in fehler zurück (Ergebnis 0), ungemeldet.
  virtual std::int32_t TryVergleiche(const ObjektRef& a, const ObjektRef& b,
                                     std::exception_ptr& fehler) const = 0;
  virtual bool Schreibe(const ObjektRef& element, const std::any& wert, std::string& meldung) const = 0;
  virtual bool SchreibeText(const ObjektRef& element, const char16_t* zeichen, std::int32_t laenge,
                            const base::Kultur& kultur, std::string& meldung) const = 0;
  // Derselbe Text wie Formatiere, als UTF-8 an ziel gehängt (einzelne Ersatzhälften als U+FFFD);
  // die Zahl seiner UTF-16-Einheiten. Kopieren braucht so keinen Umweg über UTF-16.
  virtual std::int32_t FormatiereUtf8(const ObjektRef& element, std::string& ziel, std::int32_t laenge,
                                      std::string_view format, const base::Kultur& kultur) const;
  // FormatiereUtf8 mit der Feldregel tabulatorgetrennten Texts: Tabulator, LF und CR im angehängten
  // Text werden Leerzeichen (zellwert::ErsetzeTrenner). Die getypte Bindung prüft und ersetzt einen
  // Text dabei in einem Durchgang.
  virtual std::int32_t FormatiereTabUtf8(const ObjektRef& element, std::string& ziel, std::int32_t laenge,
                                         std::string_view format, const base::Kultur& kultur) const;
  // SchreibeText mit der UTF-16-Form von text (ungültige Folgen als U+FFFD), für Einfügen ohne
  // Umweg über UTF-16.
  virtual bool SchreibeText(const ObjektRef& element, std::string_view text, const base::Kultur& kultur,
                            std::string& meldung) const;
  // Für Pfade mit Stufen unter der ersten ein umhängbares Abonnement, sonst keins.
  virtual std::unique_ptr<IUmhaengbaresAbo> NeuesZellAbo(std::function<void()> aktion) const = 0;
  // Werte für stellen Stellen, noch keine gelesen (jede fehlt, bis Lies sie füllt).
  virtual std::unique_ptr<Zellschluessel> NeueSchluessel(std::size_t stellen) const = 0;
  // Liest die Werte der Zeilen mit den Basisindizes zeilen aus elemente (ungemeldet).
  std::unique_ptr<Zellschluessel> LiesSchluessel(const std::vector<ObjektRef>& elemente,
                                                 const std::vector<std::int32_t>& zeilen) const {
    auto s = NeueSchluessel(elemente.size());
    for (const std::int32_t i : zeilen)
      s->Lies(i, elemente[static_cast<std::size_t>(i)]);
    return s;
  }

  // Ohne Pfad ArgumentNullFehler („pfad“).
  template <class TElement, class TWert>
  static std::shared_ptr<Zellbindung<TElement, TWert>> Aus(
      std::shared_ptr<const IBindingPath<TElement, TWert>> pfad, bool schreibbar);

  // Die Meldung der Fehlerbehandler; was die Meldung selbst wirft, wird verschluckt.
  static void Melde(const std::exception_ptr& fehler) noexcept {
    try {
      Anwendung::Melde(fehler);
    } catch (...) {
    }
  }

 protected:
  // "„" + die Eingabe (über 40 Einheiten: die ersten 40, ohne ein Ersatzpaar zu teilen, und "…")
  // + "“" + ende.
  static std::string Fehlertext(std::u16string_view eingabe, const std::string& ende) {
    std::u16string_view zitat = base::SchneideUtf16(eingabe, kMaxZitat);
    std::string text = "„" + base::Utf16ZuUtf8(zitat);
    if (eingabe.size() > kMaxZitat)
      text += "…";
    return text + "“" + ende;
  }
  static std::u16string_view Trimme(std::u16string_view t) noexcept;
  static std::string FehlerMeldung(const std::exception_ptr& fehler);
};

template <class TElement, class TWert>
class Zellbindung : public Zellbindung<> {
  using W = zellwert::Zellwert<TWert>;
  struct Schluessel {};

 public:
  using Pfad = IBindingPath<TElement, TWert>;

  Zellbindung(Schluessel, std::shared_ptr<const Pfad> pfad, bool schreibbar)
      : Schreibbar(schreibbar),
        pfad_(std::move(pfad)),
        verweis_(dynamic_cast<const IVerweisPfad<TElement, TWert>*>(pfad_.get())) {}

  const bool Schreibbar;
  bool IstSchreibbar() const noexcept override { return Schreibbar; }
  const std::shared_ptr<const Pfad>& PfadDerBindung() const noexcept { return pfad_; }

  const Zellwerttyp& Werttyp() const noexcept override {
    static const Zellwerttyp typ{W::Name(), &typeid(TWert), W::KannNull};
    return typ;
  }
  bool IstWahrheitswert() const noexcept override {
    return std::is_same_v<TWert, bool> || std::is_same_v<TWert, std::optional<bool>>;
  }

  // Liest den getypten Wert: das Element muss vom Elementtyp sein und der Pfad lesen können.
  bool LiesTypisiert(const ObjektRef& element, TWert& wert) const {
    std::exception_ptr fehler;
    const bool ok = LiesVergleich(element, wert, fehler);
    if (fehler)
      Melde(fehler);
    return ok;
  }

  bool LiesMitText(const ObjektRef& element, std::string& text, bool& istText,
                   std::any& wert) const override {
    if constexpr (std::is_same_v<TWert, std::string>) {
      wert.reset();
      istText = false;
      TWert kopie;
      const TWert* w = Schaue(element, kopie);
      if (!w)
        return false;
      if (w == &kopie)
        text = std::move(kopie);
      else
        text.assign(*w);
      istText = true;
      return true;
    } else {
      istText = false;
      return Lies(element, wert);
    }
  }

  bool Lies(const ObjektRef& element, std::any& wert) const override {
    wert.reset();
    TWert w{};
    if (!LiesTypisiert(element, w))
      return false;
    if constexpr (zellwert::IstOptional<TWert>::value) {
      if (w)
        wert = std::move(*w);
    } else if constexpr (zellwert::IstObjektZeiger<TWert>::value) {
      if (w)
        wert = ObjektRef(std::move(w));
    } else if constexpr (zellwert::IstZeiger<TWert>::value) {
      if (w)
        wert = std::move(w);
    } else {
      wert = std::move(w);
    }
    return true;
  }

  std::int32_t Formatiere(const ObjektRef& element, char16_t* ziel, std::int32_t laenge,
                          std::string_view format, const base::Kultur& kultur) const override {
    if (laenge <= 0 || !ziel)
      return 0;
    TWert kopie{};
    const TWert* w = Schaue(element, kopie);
    if (!w)
      return 0;
    return FormatiereWert(*w, ziel, laenge, format, kultur);
  }

  std::int32_t FormatiereUtf8(const ObjektRef& element, std::string& ziel, std::int32_t laenge,
                              std::string_view format, const base::Kultur& kultur) const override {
    return HaengeFormatiertAn<false>(element, ziel, laenge, format, kultur);
  }

  std::int32_t FormatiereTabUtf8(const ObjektRef& element, std::string& ziel, std::int32_t laenge,
                                 std::string_view format, const base::Kultur& kultur) const override {
    // Eine abgeleitete Bindung könnte FormatiereUtf8 ändern: sie nimmt den allgemeinen Weg.
    if (typeid(*this) != typeid(Zellbindung))
      return Zellbindung<>::FormatiereTabUtf8(element, ziel, laenge, format, kultur);
    return HaengeFormatiertAn<true>(element, ziel, laenge, format, kultur);
  }

  // FormatiereUtf8, mit tab auch die Feldregel tabulatorgetrennten Texts.
  template <bool tab>
  std::int32_t HaengeFormatiertAn(const ObjektRef& element, std::string& ziel, std::int32_t laenge,
                                  std::string_view format, const base::Kultur& kultur) const {
    if (laenge <= 0)
      return 0;
    TWert kopie{};
    const TWert* gesehen = Schaue(element, kopie);
    if (!gesehen)
      return 0;
    const TWert& w = *gesehen;
    const std::size_t vorher = ziel.size();
    try {
      if constexpr (std::is_same_v<TWert, bool>) {
        return zellwert::HaengeUtf8An(ziel, w ? "True" : "False", laenge);
      } else if constexpr (std::is_same_v<TWert, std::string>) {
        return tab ? zellwert::HaengeTabFeldAn(ziel, w, laenge) : zellwert::HaengeUtf8An(ziel, w, laenge);
      } else if constexpr (W::Span) {
        if constexpr (zellwert::Ganz<TWert> && sizeof(TWert) <= 8) {
          // Ohne Format und ohne Vorzeichen sind es in jeder Kultur die blossen Ziffern.
          if (format.empty() && !(w < TWert(0))) {
            char ziffern[24];
            const auto ende = std::to_chars(ziffern, ziffern + sizeof ziffern, w).ptr;
            const std::int32_t k = std::min(static_cast<std::int32_t>(ende - ziffern), laenge);
            ziel.append(ziffern, static_cast<std::size_t>(k));
            return k;
          }
        }
        char16_t kratzer[zellwert::kKratzer];
        const std::int32_t n = W::Formatiere(w, format, kultur, kratzer, zellwert::kKratzer);
        std::int32_t k = 0;
        if (n >= 0) {
          k = std::min(n, laenge);
          zellwert::HaengeUtf16An(ziel, std::u16string_view(kratzer, static_cast<std::size_t>(k)));
        } else {
          // Länger als der Kratzer: derselbe Weg wie Formatiere, in einen Puffer der vollen Länge.
          std::u16string puffer(static_cast<std::size_t>(laenge), u'\0');
          k = std::clamp(FormatiereWert(w, puffer.data(), laenge, format, kultur), 0, laenge);
          zellwert::HaengeUtf16An(ziel, std::u16string_view(puffer.data(), static_cast<std::size_t>(k)));
        }
        if constexpr (tab)
          zellwert::ErsetzeTrenner(ziel.data() + vorher, ziel.data() + ziel.size());
        return k;
      } else {
        const auto text = W::Text(w, format, kultur);
        return tab ? zellwert::HaengeTabFeldAn(ziel, text, laenge)
                   : zellwert::HaengeUtf8An(ziel, text, laenge);
      }
    } catch (...) {
      ziel.resize(vorher);
      Melde(std::current_exception());
      return 0;
    }
  }

  // Formatiere für einen schon gelesenen Wert.
  std::int32_t FormatiereWert(const TWert& w, char16_t* ziel, std::int32_t laenge, std::string_view format,
                              const base::Kultur& kultur) const {
    try {
      if constexpr (std::is_same_v<TWert, bool>) {
        return zellwert::KopiereUtf8(w ? "True" : "False", ziel, laenge);
      } else if constexpr (std::is_same_v<TWert, std::string>) {
        return zellwert::KopiereUtf8(w, ziel, laenge);
      } else if constexpr (W::Span) {
        if (laenge >= zellwert::kKratzer) {
          const std::int32_t n = W::Formatiere(w, format, kultur, ziel, laenge);
          if (n >= 0)
            return n;
        } else {
          char16_t kratzer[zellwert::kKratzer];
          const std::int32_t n = W::Formatiere(w, format, kultur, kratzer, zellwert::kKratzer);
          if (n >= 0) {
            const std::int32_t k = std::min(n, laenge);
            std::copy(kratzer, kratzer + k, ziel);
            return k;
          }
        }
        // Zu lang für den Puffer: über einen grossen Zwischenpuffer, dann gekürzt.
        std::u16string gross(8192, u'\0');
        const std::int32_t n =
            W::Formatiere(w, format, kultur, gross.data(), static_cast<std::int32_t>(gross.size()));
        const std::int32_t k = std::min(std::max(n, 0), laenge);
        std::copy(gross.data(), gross.data() + k, ziel);
        return k;
      } else {
        return zellwert::KopiereUtf8(W::Text(w, format, kultur), ziel, laenge);
      }
    } catch (...) {
      Melde(std::current_exception());
      return 0;
    }
  }

  std::int32_t LiesKaestchen(const ObjektRef& element) const override {
    if constexpr (std::is_same_v<TWert, bool>) {
      bool w = false;
      if (!LiesTypisiert(element, w))
        return kKeinWert;
      return w ? kAn : kAus;
    } else if constexpr (std::is_same_v<TWert, std::optional<bool>>) {
      std::optional<bool> w;
      if (!LiesTypisiert(element, w))
        return kKeinWert;
      return !w ? kUnbestimmt : *w ? kAn : kAus;
    } else {
      (void)element;
      return kKeinWert;
    }
  }

  std::int32_t TryVergleiche(const ObjektRef& a, const ObjektRef& b,
                             std::exception_ptr& fehler) const override {
    fehler = nullptr;
    TWert wa{}, wb{};
    const bool ha = LiesVergleich(a, wa, fehler);
    if (fehler)
      return 0;
    const bool hb = LiesVergleich(b, wb, fehler);
    if (fehler)
      return 0;
    if (!ha || !hb)
      return ha == hb ? 0 : (ha ? 1 : -1);
    std::int32_t r = 0;
    try {
      if (!W::Vergleiche(wa, wb, r)) {
        fehler = std::make_exception_ptr(
            base::NichtUnterstuetztFehler("Werte vom Typ " + Werttyp().Name + " lassen sich nicht ordnen."));
        return 0;
      }
    } catch (...) {
      fehler = std::current_exception();
      return 0;
    }
    return r;
  }

  bool Schreibe(const ObjektRef& element, const std::any& wert, std::string& meldung) const override {
    std::shared_ptr<TElement> ziel;
    if (!PruefeSchreiben(element, ziel, meldung))
      return false;
    if (const TWert* genau = std::any_cast<TWert>(&wert))
      return Setze(ziel, *genau, meldung);
    if (!wert.has_value()) {
      if constexpr (W::KannNull) {
        return Setze(ziel, TWert{}, meldung);
      } else {
        meldung = "Die Zelle braucht einen Wert vom Typ " + Werttyp().Name + ".";
        return false;
      }
    }
    if constexpr (zellwert::IstOptional<TWert>::value) {
      using U = typename zellwert::IstOptional<TWert>::Innen;
      if (const U* innen = std::any_cast<U>(&wert))
        return Setze(ziel, TWert{*innen}, meldung);
    } else if constexpr (zellwert::IstObjektZeiger<TWert>::value) {
      using U = typename zellwert::IstZeiger<TWert>::Ziel;
      if (const auto* obj = std::any_cast<ObjektRef>(&wert)) {
        if (!*obj)
          return Setze(ziel, TWert{}, meldung);
        if (auto passend = std::dynamic_pointer_cast<U>(*obj))
          return Setze(ziel, passend, meldung);
      }
    }
    meldung = "Der Wert vom Typ " + zellwert::NameVon(wert) + " passt nicht zu " + Werttyp().Name + ".";
    return false;
  }

  bool SchreibeText(const ObjektRef& element, const char16_t* zeichen, std::int32_t laenge,
                    const base::Kultur& kultur, std::string& meldung) const override {
    meldung.clear();
    if (laenge < 0)
      throw base::ArgumentBereichFehler("laenge", std::to_string(laenge));
    if (!zeichen && laenge > 0)
      throw base::ArgumentNullFehler("zeichen");
    if (laenge > kMaxText) {
      meldung = "Der Text ist länger als " + std::to_string(kMaxText) + " Zeichen.";
      return false;
    }
    std::shared_ptr<TElement> ziel;
    if (!PruefeSchreiben(element, ziel, meldung))
      return false;
    TWert wert{};
    if (!Parse(std::u16string_view(zeichen ? zeichen : u"", static_cast<std::size_t>(laenge)), kultur, wert,
               meldung))
      return false;
    return Setze(ziel, wert, meldung);
  }

  bool SchreibeText(const ObjektRef& element, std::string_view text, const base::Kultur& kultur,
                    std::string& meldung) const override {
    if constexpr (std::is_same_v<TWert, std::string>) {
      // Dieselben Schritte wie mit UTF-16; der Text wird nur bereinigt, nicht umgewandelt.
      meldung.clear();
      if (text.size() > static_cast<std::size_t>(kMaxText) &&
          base::Utf16Laenge(text) > static_cast<std::size_t>(kMaxText)) {
        meldung = "Der Text ist länger als " + std::to_string(kMaxText) + " Zeichen.";
        return false;
      }
      std::shared_ptr<TElement> ziel;
      if (!PruefeSchreiben(element, ziel, meldung))
        return false;
      // Ein wieder benutzter Puffer spart die Anforderung je Wert; ein verschachtelter Aufruf (aus
      // dem Setter) findet ihn belegt und nimmt einen eigenen. Grosse Puffer bleiben nicht liegen.
      if (pufferBelegt_) {
        std::string wert;
        zellwert::Bereinige(text, wert);
        return Setze(ziel, wert, meldung);
      }
      struct Belegung {
        const Zellbindung& bindung;
        ~Belegung() {
          bindung.pufferBelegt_ = false;
          if (bindung.puffer_.capacity() > kPufferBehalten)
            std::string().swap(bindung.puffer_);
        }
      };
      pufferBelegt_ = true;
      const Belegung belegung{*this};
      zellwert::Bereinige(text, puffer_);
      return Setze(ziel, puffer_, meldung);
    } else {
      if constexpr (zellwert::Ganz<TWert> || std::is_same_v<TWert, double> || std::is_same_v<TWert, float>) {
        // Zahlen lesen nur die UTF-8-Form: reiner ASCII-Text, der sich lesen lässt, braucht keinen
        // Umweg über UTF-16. Alles andere (und jede Meldung) nimmt den gewöhnlichen Weg.
        bool geschrieben = false;
        if (SchreibeAscii(element, text, kultur, meldung, geschrieben))
          return geschrieben;
      }
      return Zellbindung<>::SchreibeText(element, text, kultur, meldung);
    }
  }

  std::unique_ptr<IUmhaengbaresAbo> NeuesZellAbo(std::function<void()> aktion) const override {
    return pfad_->NeuesRestAbo(std::move(aktion));
  }

  std::unique_ptr<Zellschluessel> NeueSchluessel(std::size_t stellen) const override {
    auto s = std::make_unique<Schluessel_>(*this);
    s->werte.resize(stellen);
    s->zustand.assign(stellen, 0);
    return s;
  }

  // Der schnelle Weg von SchreibeText für Zahlen: true, wenn er entschieden hat (geschrieben sagt,
  // ob der Wert steht, meldung warum nicht); false ohne Wirkung, wenn der gewöhnliche Weg
  // entscheiden muss.
  bool SchreibeAscii(const ObjektRef& element, std::string_view text, const base::Kultur& kultur,
                     std::string& meldung, bool& geschrieben) const {
    if (text.size() > static_cast<std::size_t>(kMaxText) || !Schreibbar || !zellwert::IstAscii(text))
      return false;
    std::size_t a = 0, e = text.size();
    while (a < e && zellwert::IstAsciiLeerraum(text[a]))
      ++a;
    while (e > a && zellwert::IstAsciiLeerraum(text[e - 1]))
      --e;
    if (a == e)
      return false;
    TElement* roh = Roh(element);
    if (!roh)
      return false;
    const std::string_view innen = text.substr(a, e - a);
    TWert wert{};
    bool gelesen = false;
    if constexpr (zellwert::Ganz<TWert> && sizeof(TWert) <= 8) {
      // Blosse Ziffern ohne Überlauf: dieselbe Zahl, die W::Lies in jeder Kultur liest.
      std::uint64_t betrag = 0;
      bool negativ = false;
      if (zellwert::LiesZiffern(innen, betrag, negativ)) {
        using U = std::make_unsigned_t<TWert>;
        const std::uint64_t grenze = negativ ? (std::is_signed_v<TWert> ? std::uint64_t{U(W::kMax)} + 1 : 0)
                                             : std::uint64_t{U(W::kMax)};
        if (betrag <= grenze) {
          wert = static_cast<TWert>(negativ ? U(0) - static_cast<U>(betrag) : static_cast<U>(betrag));
          gelesen = true;
        }
      }
    }
    if (!gelesen && W::Lies(std::u16string_view(), innen, kultur, wert) != zellwert::Lesung::Gelesen)
      return false;
    meldung.clear();
    geschrieben = Setze(std::shared_ptr<TElement>(std::shared_ptr<TElement>(), roh), wert, meldung);
    return true;
  }

  // Liest einen Text in den Werttyp; false mit der Meldung, wenn es nicht geht.
  bool Parse(std::u16string_view text, const base::Kultur& kultur, TWert& wert, std::string& meldung) const {
    if constexpr (std::is_same_v<TWert, std::string>) {
      wert = base::Utf16ZuUtf8(text);
      return true;
    } else {
      const std::u16string_view innen = Trimme(text);
      if (innen.empty()) {
        if constexpr (W::KannNull) {
          wert = TWert{};
          return true;
        } else {
          meldung = "Die Zelle braucht einen Wert vom Typ " + Werttyp().Name + ".";
          return false;
        }
      }
      const std::string text8 = base::Utf16ZuUtf8(innen);
      switch (W::Lies(innen, text8, kultur, wert)) {
        case zellwert::Lesung::Gelesen:
          return true;
        case zellwert::Lesung::Ungueltig:
          meldung = Fehlertext(innen, W::Fehlerende(kultur));
          return false;
        case zellwert::Lesung::NichtMeinTyp:
          break;
      }
      meldung = "Werte vom Typ " + Werttyp().Name + " lassen sich nicht als Text eingeben.";
      return false;
    }
  }

 private:
  // Der Wert zum Ansehen: über einen Verweispfad der Wert im Element selbst, sonst in kopie gelesen
  // (frisch angelegt vom Aufrufer, also nicht erst zurückzusetzen); keiner, wenn er sich nicht lesen
  // lässt (ein Fehler des Pfads ist dann gemeldet).
  [[gnu::always_inline]] const TWert* Schaue(const ObjektRef& element, TWert& kopie) const {
    if (!verweis_) {
      std::exception_ptr fehler;
      const bool ok = LiesVergleich(element, kopie, fehler, true);
      if (fehler)
        Melde(fehler);
      return ok ? &kopie : nullptr;
    }
    TElement* roh = Roh(element);
    if (!roh)
      return nullptr;
    try {
      return &verweis_->Zeige(*roh);
    } catch (...) {
      Melde(std::current_exception());
      return nullptr;
    }
  }

  // Wie LiesTypisiert, gibt Fehler des Pfads aber zurück, statt sie zu melden. Ein frischer Wert
  // (eben angelegt) braucht kein Zurücksetzen vorab.
  [[gnu::always_inline]] bool LiesVergleich(const ObjektRef& element, TWert& wert, std::exception_ptr& fehler,
                                            bool frisch = false) const {
    if (!frisch)
      wert = TWert{};
    // Lesen ist synchron und der Aufrufer hält das Element: ein nicht besitzender Verweis genügt
    // und spart das Zählen des Besitzes bei jedem Lesen.
    TElement* roh = Roh(element);
    if (!roh)
      return false;
    const std::shared_ptr<TElement> getypt(std::shared_ptr<TElement>(), roh);
    try {
      if (pfad_->TryGet(getypt, wert))
        return true;
    } catch (...) {
      fehler = std::current_exception();
    }
    wert = TWert{};
    return false;
  }

  static TElement* Roh(const ObjektRef& element) noexcept {
    VelmorObject* roh = element.get();
    if constexpr (std::is_same_v<TElement, VelmorObject>) {
      return roh;
    } else {
      // Meist ist das Element genau vom Elementtyp: der Vergleich der Typen ist billiger als die
      // Suche durch die Basen, und er gibt denselben Zeiger.
      if constexpr (requires { static_cast<TElement*>(roh); })
        if (roh && typeid(*roh) == typeid(TElement))
          return static_cast<TElement*>(roh);
      return dynamic_cast<TElement*>(roh);
    }
  }

  bool PruefeSchreiben(const ObjektRef& element, std::shared_ptr<TElement>& ziel,
                       std::string& meldung) const {
    if (!Schreibbar) {
      meldung = "Die Zelle ist schreibgeschützt.";
      return false;
    }
    // Schreiben ist synchron und der Aufrufer hält das Element: wie beim Lesen genügt ein nicht
    // besitzender Verweis.
    ziel = std::shared_ptr<TElement>(std::shared_ptr<TElement>(), Roh(element));
    if (!ziel) {
      meldung = "Die Zeile passt nicht zur Spalte.";
      return false;
    }
    return true;
  }

  bool Setze(const std::shared_ptr<TElement>& ziel, const TWert& wert, std::string& meldung) const {
    try {
      if (!pfad_->TrySet(ziel, wert)) {
        meldung = "Der Wert liess sich nicht schreiben.";
        return false;
      }
    } catch (...) {
      const auto fehler = std::current_exception();
      Melde(fehler);
      meldung = "Der Wert liess sich nicht schreiben: " + FehlerMeldung(fehler);
      return false;
    }
    meldung.clear();
    return true;
  }

  // Zustand je Zeile: 0 nicht gelesen (fehlt), 1 gelesen, 2 Lesefehler.
  struct Schluessel_ final : Zellschluessel {
    explicit Schluessel_(const Zellbindung& b) : bindung(b) {}
    void LiesAlle(const std::vector<ObjektRef>& elemente) override {
      for (std::size_t k = 0; k < elemente.size(); ++k)
        LiesStelle(static_cast<std::int32_t>(k), elemente[k]);
    }
    void Lies(std::int32_t i, const ObjektRef& element) override { LiesStelle(i, element); }
    void LiesStelle(std::int32_t i, const ObjektRef& element) {
      const auto k = static_cast<std::size_t>(i);
      if (zustand[k] == 2)
        std::erase_if(fehler, [i](const auto& f) { return f.first == i; });
      std::exception_ptr f;
      if (bindung.LiesVergleich(element, werte[k].w, f)) {
        zustand[k] = 1;
        if constexpr (kMitIndex)
          werte[k].i = i;
      } else if (f) {
        zustand[k] = 2;
        fehler.emplace_back(i, std::move(f));
      } else {
        zustand[k] = 0;
      }
    }
    std::int32_t Vergleiche(std::int32_t i, std::int32_t j, std::exception_ptr& f) const override {
      const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
      f = nullptr;
      if (zustand[a] == 2 || zustand[b] == 2) {
        f = Fehler(zustand[a] == 2 ? i : j);
        return 0;
      }
      const bool ha = zustand[a] == 1, hb = zustand[b] == 1;
      if (!ha || !hb)
        return ha == hb ? 0 : (ha ? 1 : -1);
      // Gleiche Texte sind in jeder Sortierfolge gleich; Nachbarn beim Gruppieren sind es meist.
      if constexpr (std::is_same_v<TWert, std::string>)
        if (werte[a].w == werte[b].w)
          return 0;
      std::int32_t r = 0;
      try {
        if (!W::Vergleiche(werte[a].w, werte[b].w, r)) {
          f = std::make_exception_ptr(base::NichtUnterstuetztFehler(
              "Werte vom Typ " + bindung.Werttyp().Name + " lassen sich nicht ordnen."));
          return 0;
        }
      } catch (...) {
        f = std::current_exception();
        return 0;
      }
      return r;
    }
    bool Sortiere(std::vector<std::int32_t>& zeilen, bool absteigend) override {
      if constexpr (!W::Geordnet) {
        (void)zeilen, (void)absteigend;
        return false;
      } else {
        if (!fehler.empty())
          return false;
        std::vector<std::int32_t> fehlend;
        // Zeilen ohne Wert stehen vor allen anderen, absteigend also dahinter.
        const auto schreibe = [&](const auto& sortiert, auto index) {
          std::size_t k = 0;
          if (!absteigend)
            for (const std::int32_t i : fehlend)
              zeilen[k++] = i;
          for (const auto& p : sortiert)
            zeilen[k++] = index(p);
          if (absteigend)
            for (const std::int32_t i : fehlend)
              zeilen[k++] = i;
        };
        if constexpr (std::is_same_v<TWert, std::string>) {
          // Texte bleiben, wo sie sind: sortiert werden nur die Indizes, ohne Zeichenketten zu
          // verschieben. Die Sortierfolge einmal für den ganzen Lauf.
          std::vector<std::int32_t> mit;
          mit.reserve(zeilen.size());
          for (const std::int32_t i : zeilen)
            (zustand[static_cast<std::size_t>(i)] == 1 ? mit : fehlend).push_back(i);
          const base::Sortierfolge& folge = base::Sortierfolge::Fuer(base::Kultur::Aktuell());
          std::stable_sort(mit.begin(), mit.end(), [&](std::int32_t a, std::int32_t b) {
            const int r =
                folge.Vergleiche(werte[static_cast<std::size_t>(a)].w, werte[static_cast<std::size_t>(b)].w);
            return absteigend ? r > 0 : r < 0;
          });
          schreibe(mit, [](std::int32_t i) { return i; });
        } else {
          // Die Werte liegen neben ihrem Index, so läuft das Sortieren ohne Umweg durch den Speicher.
          // Aufsteigende Zeilen rücken dazu an Ort und Stelle zusammen (keine steht je hinter ihrem
          // Platz), sonst kommen sie in ein eigenes Feld.
          bool aufsteigend = true;
          for (std::size_t k = 1; k < zeilen.size() && aufsteigend; ++k)
            aufsteigend = zeilen[k - 1] < zeilen[k];
          std::vector<Kasten> eigene;
          std::vector<Kasten>& mit = aufsteigend ? werte : eigene;
          if (!aufsteigend)
            eigene.reserve(zeilen.size());
          std::size_t m = 0;
          for (const std::int32_t i : zeilen) {
            const auto k = static_cast<std::size_t>(i);
            if (zustand[k] != 1)
              fehlend.push_back(i);
            else if (aufsteigend) {
              if (m != k)
                werte[m] = std::move(werte[k]);
              ++m;
            } else
              eigene.push_back(std::move(werte[k]));
          }
          if (aufsteigend)
            werte.resize(m);
          const auto kleiner = [](const Kasten& a, const Kasten& b) {
            std::int32_t r = 0;
            W::Vergleiche(a.w, b.w, r);
            return r < 0;
          };
          const auto groesser = [](const Kasten& a, const Kasten& b) {
            std::int32_t r = 0;
            W::Vergleiche(a.w, b.w, r);
            return r > 0;
          };
          if (absteigend)
            std::stable_sort(mit.begin(), mit.end(), groesser);
          else
            std::stable_sort(mit.begin(), mit.end(), kleiner);
          schreibe(mit, [](const Kasten& p) { return p.i; });
        }
        return true;
      }
    }
    std::exception_ptr Fehler(std::int32_t i) const {
      for (const auto& [zeile, e] : fehler)
        if (zeile == i)
          return e;
      return nullptr;
    }
    const Zellbindung& bindung;
    // Werte ausser Texten tragen ihren Index, damit sie ihn beim Sortieren mitnehmen.
    static constexpr bool kMitIndex = !std::is_same_v<TWert, std::string>;
    struct MitIndex {
      TWert w{};
      std::int32_t i = 0;
    };
    struct OhneIndex {
      TWert w{};
    };
    using Kasten = std::conditional_t<kMitIndex, MitIndex, OhneIndex>;
    std::vector<Kasten> werte;  // nicht std::vector<bool>
    std::vector<std::uint8_t> zustand;
    std::vector<std::pair<std::int32_t, std::exception_ptr>> fehler;
  };

  std::shared_ptr<const Pfad> pfad_;
  // Derselbe Pfad, wenn er seinen Wert ohne Kopie zeigt.
  const IVerweisPfad<TElement, TWert>* verweis_;
  // Der Puffer eingefügter Texte (nur für Texte gebraucht).
  static constexpr std::size_t kPufferBehalten = 4096;
  mutable std::string puffer_;
  mutable bool pufferBelegt_ = false;

  friend class Zellbindung<>;
};

template <class TElement, class TWert>
std::shared_ptr<Zellbindung<TElement, TWert>> Zellbindung<>::Aus(
    std::shared_ptr<const IBindingPath<TElement, TWert>> pfad, bool schreibbar) {
  if (!pfad)
    throw base::ArgumentNullFehler("pfad");
  return std::make_shared<Zellbindung<TElement, TWert>>(typename Zellbindung<TElement, TWert>::Schluessel{},
                                                        std::move(pfad), schreibbar);
}

}  // namespace velmor::ui
