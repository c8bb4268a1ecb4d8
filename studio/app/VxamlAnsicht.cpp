/*
 * Fetches a markup view's content from its extension, builds a control tree bound to the data, and
 * passes changes both ways until the view is closed. LadeAsync requests the content and hands it
 * to Baue, which checks markup size and data before it replaces the previous tree. The result
 * object and the subscriptions made on it are dropped together, and a failed or halted load leaves
 * a text in their place. Host data enters through UebernimmDaten, while edits and handler calls
 * leave through Eingegeben and Ereignis, tagged with the instance id.
 */
#include "studio/app/VxamlAnsicht.h"

#include <exception>
#include <utility>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "studio/app/AusgabeFenster.h"
#include "studio/app/JsonBruecke.h"
#include "studio/core/ErweiterungsVerwaltung.h"
#include "studio/core/HostAnschluss.h"
#include "studio/protocol/DatenWert.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/markup/VxamlLaufzeitLeser.h"

namespace velmor::studio::app {

using namespace ui;

const Typ& VxamlAnsicht::KlassenTyp() {
  static const Typ t("VxamlAnsicht", &ContentControl::KlassenTyp());
  return t;
}

VxamlAnsicht::VxamlAnsicht(core::ErweiterungsVerwaltung* verwaltung, Ref<AusgabeFenster> ausgabe,
                           std::string erweiterung, protocol::AnsichtsBeitrag ansicht, std::string instanz,
                           std::optional<std::string> argument)
    : verwaltung_(verwaltung ? *verwaltung : throw base::ArgumentNullFehler("verwaltung")),
      ausgabe_(ausgabe ? std::move(ausgabe) : throw base::ArgumentNullFehler("ausgabe")),
      erweiterung_(std::move(erweiterung)),
      ansicht_(std::move(ansicht)),
      instanz_(std::move(instanz)),
      argument_(std::move(argument)) {}

VxamlAnsicht::~VxamlAnsicht() {
  Verwirf();
}

// The subscriptions are dropped before the result they were made on is disposed. daten_ stays as
// it is, and a second call finds an empty list and a null result.
void VxamlAnsicht::Verwirf() {
  abos_.clear();
  if (ergebnis_)
    ergebnis_->Dispose();
  ergebnis_.reset();
}

base::Aufgabe<void> VxamlAnsicht::LadeAsync() {
  if (geschlossen_)
    co_return;
  // Keeps the view alive across the co_await, since its last outside reference may go while the
  // request is running.
  const auto selbst = std::static_pointer_cast<VxamlAnsicht>(shared_from_this());
  // With two overlapping loads the first takes 1 and the second 2; when the first answer arrives,
  // 1 != 2 discards it, whichever finishes first.
  const std::uint32_t generation = ++generation_;
  std::optional<protocol::InhaltErgebnis> antwort;
  try {
    antwort = co_await verwaltung_.InhaltAsync(ansicht_.Id, instanz_, argument_.value_or(""));
  } catch (const std::exception& e) {
    // A failure of an outdated load is dropped too, otherwise its error text would replace what
    // the newer load shows.
    if (generation == generation_ && !geschlossen_)
      Fehler(e.what());
    co_return;
  }
  if (generation != generation_ || geschlossen_)
    co_return;
  if (antwort) {
    Baue(*antwort);
    co_return;
  }
  // No answer and no exception: a halted host gets its own text, an absent or still running one
  // the text for an inactive extension.
  const auto& host = verwaltung_.Host();
  if (host && host->IstAngehalten())
    ZeigeAngehalten();
  else
    Fehler(std::string(kNichtAktiv));
}

void VxamlAnsicht::Baue(const protocol::InhaltErgebnis& inhalt) {
  // 1. Das Markup, gezählt in UTF-16-Einheiten wie im Protokoll.
  if (!inhalt.Vxaml || base::Utf16Laenge(*inhalt.Vxaml) > kVxamlMax) {
    Fehler("Das VXAML fehlt oder hat mehr als " + std::to_string(kVxamlMax) + " Zeichen.");
    return;
  }
  // 2. Die Daten.
  std::size_t anzahl = 0;
  std::optional<std::string> lesefehler;
  const protocol::DatenWert gelesen = protocol::DatenWerte::Lies(inhalt.Daten, 0, anzahl, lesefehler);
  // A value that reads without error but is not an object, such as an array, is refused with „kein
  // Objekt.“.
  if (lesefehler || gelesen.Art() != protocol::DatenArt::Objekt) {
    Fehler("Die Daten der Ansicht sind ungültig: " + lesefehler.value_or("kein Objekt."));
    return;
  }
  // Converted into a local first, so daten_ keeps its previous object if the conversion throws.
  ui::VxamlObjektRef daten;
  try {
    daten = JsonBruecke::Objekt(gelesen.Objekt());
  } catch (const std::exception& e) {
    Fehler(std::string("Die Daten der Ansicht sind ungültig: ") + e.what());
    return;
  }
  // 3. und 4.
  Verwirf();
  daten_ = daten;
  // The view owns the result, so callbacks kept by the result hold the view weakly; a shared
  // pointer would close a cycle.
  const std::weak_ptr<VxamlAnsicht> schwach = std::static_pointer_cast<VxamlAnsicht>(shared_from_this());
  ergebnis_ = VxamlLaufzeitLeser::Lies(
      *inhalt.Vxaml, daten_,
      [schwach](const std::string& handler, const std::string&, const std::string& element) {
        if (auto a = schwach.lock())
          a->Ereignis(handler, element);
      });
  // 5.
  for (const auto& m : ergebnis_->Meldungen())
    Schreibe(m);
  abos_.push_back(ergebnis_->Gemeldet().Abonniere([schwach](const ui::VxamlMeldung& m) {
    if (auto a = schwach.lock())
      a->Schreibe(m);
  }));
  abos_.push_back(ergebnis_->Eingegeben().Abonniere([schwach](const std::string& pfad, const std::any& wert) {
    if (auto a = schwach.lock())
      a->Eingegeben(pfad, wert);
  }));
  // 6. und 7.
  if (ergebnis_->Wurzel()) {
    SetContent(Ref<VelmorObject>(ergebnis_->Wurzel()));
    text_.reset();
    return;
  }
  if (!ergebnis_->Meldungen().empty()) {
    // Only the first message goes into the view, as all were written to the channel above. The
    // string is complete before Fehler drops the result.
    const auto& m = ergebnis_->Meldungen().front();
    Fehler("Zeile " + std::to_string(m.Zeile) + ", Spalte " + std::to_string(m.Spalte) + ": " + m.Text);
  } else {
    Fehler(std::string(kKeineOberflaeche));
  }
}

void VxamlAnsicht::Fehler(const std::string& text) {
  Verwirf();
  ausgabe_->Schreibe(std::string(kKanal), Marke() + ": " + text + "\n");
  ZeigeText(std::string(kNichtZuZeigen) + text);
}

void VxamlAnsicht::Schreibe(const ui::VxamlMeldung& m) {
  ausgabe_->Schreibe(std::string(kKanal), Marke() + " " + std::to_string(m.Zeile) + ":" +
                                              std::to_string(m.Spalte) + " " + m.Id + " " + m.Text + "\n");
}

void VxamlAnsicht::ZeigeText(const std::string& text) {
  text_ = text;
  auto block = Neu<TextBlock>();
  block->SetText(text);
  block->SetMargin(Thickness{8, 8, 8, 8});
  block->SetTextWrapping(TextWrapping::Wrap);
  SetContent(Ref<VelmorObject>(block));
}

void VxamlAnsicht::ZeigeAngehalten() {
  if (geschlossen_)
    return;
  Verwirf();
  ZeigeText(std::string(kAngehalten));
}

void VxamlAnsicht::Schliesse() {
  if (geschlossen_)
    return;
  // Set before the host is told, so a nested call returns at the top and the instance is reported
  // once.
  geschlossen_ = true;
  Verwirf();
  if (const auto& host = verwaltung_.Host())
    host->MeldeGeschlossen(instanz_);
}

void VxamlAnsicht::UebernimmDaten(const protocol::DatenParameter& update) {
  // daten_ is null until Baue has accepted data once; updates before that are dropped without a
  // line.
  if (!daten_ || geschlossen_)
    return;
  std::size_t anzahl = 0;
  std::optional<std::string> lesefehler;
  const protocol::DatenWert gelesen = protocol::DatenWerte::Lies(update.Wert, 0, anzahl, lesefehler);
  const std::string pfad = update.Pfad.value_or("");
  if (!lesefehler) {
    try {
      // Success is the silent way out. A missing path or one that Setze refuses falls through
      // without a reason, while a read error or exception adds its text to the line below.
      if (update.Pfad && JsonBruecke::Setze(daten_, pfad, JsonBruecke::Wandle(gelesen)))
        return;
    } catch (const std::exception& e) {
      lesefehler = e.what();
    }
  }
  ausgabe_->Schreibe(std::string(kKanal), Marke() + ": Daten für „" + pfad + "“ abgelehnt" +
                                              (lesefehler ? ": " + *lesefehler : std::string()) + "\n");
}

void VxamlAnsicht::Eingegeben(const std::string& pfad, const std::any& wert) {
  try {
    // Conversion and sending share one try, so an exception from either ends as a line in the
    // channel and not in the control that raised the input.
    const protocol::DatenWert roh = JsonBruecke::Roh(wert, 0);
    protocol::DatenParameter p;
    p.Instanz = instanz_;
    p.Pfad = pfad;
    p.Wert = protocol::DatenWerte::ZuJson(roh);
    if (const auto& host = verwaltung_.Host())
      host->MeldeEingabe(p);
  } catch (const std::exception& e) {
    ausgabe_->Schreibe(std::string(kKanal),
                       Marke() + ": Eingabe „" + pfad + "“ nicht gesendet: " + e.what() + "\n");
  }
}

void VxamlAnsicht::Ereignis(const std::string& handler, const std::string& element) {
  protocol::EreignisParameter p;
  p.Instanz = instanz_;
  p.Handler = handler;
  // An empty name leaves Element unset instead of sending an empty string.
  if (!element.empty())
    p.Element = element;
  if (const auto& host = verwaltung_.Host())
    host->MeldeEreignis(p);
}

}  // namespace velmor::studio::app
