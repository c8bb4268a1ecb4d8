#pragma once

// Ein Bindungspfad mit einer Stufe, der seinen Wert als Verweis in die Quelle zeigt. TryGet kopiert
// wie bei jedem Pfad; wer den Wert nur ansieht (Anzeige, Kopie als Text), fragt über
// IVerweisPfad::Zeige und kommt ohne Kopie aus. Eine Zeichenkette über der kurzen Form kostet beim
// Kopieren eine Zuteilung, ein Datengitter zeigt davon viele je Bild.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/Fehler.h"
#include "ui/core/BindingPath.h"

namespace velmor::ui {

template <class TQuelle, class TWert>
class IVerweisPfad {
 public:
  virtual ~IVerweisPfad() = default;
  // Der Wert in der Quelle; er gilt, solange der Aufrufer die Quelle hält und niemand schreibt.
  virtual const TWert& Zeige(TQuelle& quelle) const = 0;
};

template <class TQuelle, class TWert>
class Verweisstufe final : public IBindingPath<TQuelle, TWert>, public IVerweisPfad<TQuelle, TWert> {
 public:
  using Lesen = std::function<const TWert&(TQuelle&)>;
  using Schreiben = std::function<void(TQuelle&, const TWert&)>;

  // Ohne Namen oder Leser ArgumentNullFehler.
  static std::unique_ptr<Verweisstufe> Aus(const char* name, Lesen lesen, Schreiben schreiben = {}) {
    if (!name)
      throw base::ArgumentNullFehler("name");
    if (!lesen)
      throw base::ArgumentNullFehler("lesen");
    return std::unique_ptr<Verweisstufe>(new Verweisstufe(name, std::move(lesen), std::move(schreiben)));
  }

  const std::string& Name() const noexcept override { return stufe_.Name(); }
  const TWert& Zeige(TQuelle& quelle) const override { return lesen_(quelle); }
  // Lesen mit Kopie, Schreiben und Abonnieren wie bei jeder einzelnen Stufe.
  bool TryGet(const std::shared_ptr<TQuelle>& quelle, TWert& wert) const override {
    return stufe_.TryGet(quelle, wert);
  }
  bool TrySet(const std::shared_ptr<TQuelle>& quelle, const TWert& wert) const override {
    return stufe_.TrySet(quelle, wert);
  }
  std::unique_ptr<IUmhaengbaresAbo> Abonniere(const std::shared_ptr<TQuelle>& quelle,
                                              std::function<void()> rueckruf) const override {
    return stufe_.Abonniere(quelle, std::move(rueckruf));
  }
  std::unique_ptr<IUmhaengbaresAbo> NeuesRestAbo(std::function<void()> rueckruf) const override {
    return stufe_.NeuesRestAbo(std::move(rueckruf));
  }

 private:
  Verweisstufe(std::string name, Lesen lesen, Schreiben schreiben)
      : lesen_(std::move(lesen)),
        stufe_(
            std::move(name), [l = lesen_](TQuelle& q) -> TWert { return l(q); }, std::move(schreiben)) {}

  Lesen lesen_;
  BindingPath::EinzelStufe<TQuelle, TWert> stufe_;
};

}  // namespace velmor::ui
