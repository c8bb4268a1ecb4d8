// Die Sprachbefehle des Hauptfensters: Gehe zu Definition, Umbenennen und Dokument formatieren, die
// Schlüssel, die sie freigeben, der Sprung an einen Ort und die Anwendung der Arbeitsbereichsänderungen,
// um die ein Server selbst bittet.
//
// Jeder Befehl sendet zuerst die Änderungen, die die Bindung des Dokuments noch für ihre Pause
// zurückhält: sonst bezöge der Server Position und Antwort auf einen älteren Text, und eine
// Umbenennung oder Formatierung für ihn verdürbe den neueren.

#include <filesystem>
#include <fstream>

#include "base/Fehler.h"
#include "base/ThreadPool.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "protocols/Dateiuri.h"
#include "protocols/LspPositionen.h"
#include "studio/app/Bearbeitungen.h"
#include "studio/app/Dialoge.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/SprachAnbindung.h"
#include "studio/core/KontextWerte.h"
#include "studio/core/LspDokument.h"
#include "studio/core/LspKunde.h"
#include "studio/core/SprachDienste.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/core/Dispatcher.h"

namespace velmor::studio::app {

namespace fs = std::filesystem;
using ui::Ref;

namespace {

bool IstNamenszeichen(char32_t cp) noexcept {
  return cp == U'_' || base::IstBuchstabe(cp) || base::IstZiffer(cp);
}

// The two halves of a UTF-16 surrogate pair lie in separate ranges. WortUm therefore knows from a
// single unit whether a character begins or ends there.
bool IstHoch(char16_t c) noexcept {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IstTief(char16_t c) noexcept {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// Liest eine ungeöffnete Datei bis zu ihrer Zeile; leer, wenn es sie nicht gibt, sie zu gross ist
// oder das Lesen scheitert.
std::string LiesZeile(const std::string& pfad, std::int32_t zeile) {
  // The line number comes from a server's answer and is not checked before this point. A negative
  // one would let the loop below run zero times and return an empty text as if it had been read.
  if (zeile < 0)
    return {};
  std::error_code fehler;
  if (!fs::is_regular_file(pfad, fehler))
    return {};
  // The size is checked before opening, so an oversized file costs no reading. The error_code
  // overloads report a file that vanishes in between as an error value instead of throwing.
  const auto groesse = fs::file_size(pfad, fehler);
  if (fehler || groesse > EditorDokument::kMaxBytes)
    return {};
  std::ifstream ein(pfad, std::ios::binary);
  std::string text;
  // Lines count from zero, so the loop reads zeile + 1 lines and keeps the last: for zeile = 2 it
  // reads three times and text holds the third. A file that ends sooner gives an empty result.
  for (std::int32_t i = 0; i <= zeile; ++i)
    if (!std::getline(ein, text))
      return {};
  return Hauptfenster::AnzeigeZeile(text);
}

base::Aufgabe<bool> WendeAnAsync(std::weak_ptr<Hauptfenster> schwach,
                                 std::shared_ptr<Oberflaeche> oberflaeche,
                                 protocols::LspBearbeitung bearbeitung) {
  std::optional<std::string> fehler;
  try {
    // The window is locked only inside the callback, which runs where AufAsync brings it. A window
    // closed in the meantime becomes an error text like any other failure.
    auto aufUi = oberflaeche->AufAsync<std::optional<std::string>>(
        [schwach, bearbeitung]() -> base::Aufgabe<std::optional<std::string>> {
          auto f = schwach.lock();
          if (!f)
            return base::Aufgabe<std::optional<std::string>>::Fertig(
                std::string("Das Fenster ist geschlossen."));
          return f->Bearbeitungen().AnwendenAsync(bearbeitung);
        });
    fehler = co_await std::move(aufUi);
  } catch (const std::exception& e) {
    fehler = e.what();
  }
  // The server only learns whether the edit was applied. A closed window, a failed application and
  // an exception all end as false, and their text is dropped here.
  co_return !fehler;
}

}  // namespace

// Everything stored here holds the window weakly. The window itself owns Eingabe, Auswahl and the
// subscriptions, so a strong reference in their closures would keep it alive for good.
void Hauptfenster::MeldeSprachbefehleAn() {
  Abschnitt("MeldeSprachbefehleAn");
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  Eingabe = [schwach](std::string titel, std::string vorgabe) -> base::Aufgabe<std::optional<std::string>> {
    auto f = schwach.lock();
    // Without a window the question is answered at once with no value, which UmbenennenAsync
    // treats like a cancelled dialog.
    if (!f)
      return base::Aufgabe<std::optional<std::string>>::Fertig(std::nullopt);
    return Dialoge::EingabeAsync(f, std::move(titel), std::move(vorgabe));
  };
  Auswahl = [schwach](std::string titel,
                      std::vector<std::string> zeilen) -> base::Aufgabe<std::optional<std::int32_t>> {
    auto f = schwach.lock();
    if (!f)
      return base::Aufgabe<std::optional<std::int32_t>>::Fertig(std::nullopt);
    return Dialoge::AuswahlAsync(f, std::move(titel), std::move(zeilen));
  };
  const auto oberflaeche = oberflaeche_;
  sprachen_->BeiBearbeitung([schwach, oberflaeche](const protocols::LspBearbeitung& bearbeitung) {
    return WendeAnAsync(schwach, oberflaeche, bearbeitung);
  });
  // Der Zustand kommt von Lesethreads und dem Pool: nur posten, das Fenster dort nie festhalten.
  const auto dispatcher = dispatcher_;
  abos_.push_back(sprachen_->ZustandGeaendert().Abonniere(
      [schwach, dispatcher](const std::string&, const std::string&, const protocols::Textwert&) {
        // The lock happens inside the posted work, not in the subscriber. Otherwise a reading
        // thread could hold the last reference and destroy the window there.
        const auto auffrischen = [schwach] {
          if (auto f = schwach.lock())
            f->AktualisiereKontext();
        };
        if (!dispatcher || dispatcher->IstBesitzer()) {
          auffrischen();
          return;
        }
        // Post can throw base::Fehler. The exception must not escape into the thread that reported
        // the state; only this refresh of the context keys is lost.
        try {
          dispatcher->Post(ui::DispatcherPrioritaet::Normal, auffrischen);
        } catch (const base::Fehler&) {
        }
      }));
  using Befehl = base::Aufgabe<void> (Hauptfenster::*)();
  // Turns a member function into a command handler and ignores the command's arguments. The strong
  // reference f ends when the handler returns, possibly while the coroutine is still suspended, so
  // each of the three commands takes its own (selbst) before its first co_await.
  const auto mit = [schwach](Befehl befehl) -> Behandler {
    return [schwach, befehl](std::vector<std::string>) -> base::Aufgabe<void> {
      auto f = schwach.lock();
      return f ? ((*f).*befehl)() : base::Aufgabe<void>::Fertig();
    };
  };
  Kern("editor.gzDefinition", mit(&Hauptfenster::GzDefinitionAsync));
  Kern("editor.umbenennen", mit(&Hauptfenster::UmbenennenAsync));
  Kern("editor.formatieren", mit(&Hauptfenster::FormatierenAsync));
}

// Created on first use and then kept. The callback looks up open documents through a weak
// reference, because the window owns the object that stores the callback.
app::Bearbeitungen& Hauptfenster::Bearbeitungen() {
  if (!bearbeitungen_) {
    const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
    bearbeitungen_ =
        std::make_unique<app::Bearbeitungen>([schwach](const std::string& pfad) -> Ref<EditorDokument> {
          auto f = schwach.lock();
          return f ? f->OffenesDokument(pfad) : nullptr;
        });
  }
  return *bearbeitungen_;
}

// The common gate of the three commands: it yields a value only if the active document has a
// binding, an editor and a client for its language. The returned pair holds document and client
// strongly, so both outlive the waits of the command.
std::optional<Hauptfenster::SprachEditor> Hauptfenster::AktiverSprachEditor() const {
  const Ref<EditorDokument> dokument = AktivesDokument();
  if (!dokument || !dokument->Anbindung() || !dokument->Editor())
    return std::nullopt;
  auto kunde = sprachen_->Kunde(dokument->Anbindung()->Sprache().Id);
  if (!kunde)
    return std::nullopt;
  return SprachEditor{dokument, std::move(kunde)};
}

// All three keys are written on every call, starting from false. Changing to a document without a
// binding or client thus clears what the previous document had enabled.
void Hauptfenster::SetzeSprachKontext(const Ref<EditorDokument>& dokument) {
  bool definition = false, umbenennen = false, formatieren = false;
  if (dokument && dokument->Anbindung())
    if (const auto kunde = sprachen_->Kunde(dokument->Anbindung()->Sprache().Id)) {
      const auto& f = kunde->Faehigkeiten();
      definition = f.Definition;
      umbenennen = f.Umbenennen;
      formatieren = f.Formatieren;
    }
  kontext_->Setze("sprache.definition", definition);
  kontext_->Setze("sprache.umbenennen", umbenennen);
  kontext_->Setze("sprache.formatieren", formatieren);
}

void Hauptfenster::Springe(const protocols::Location& ort) {
  const auto pfad = protocols::Dateiuri::Pfad(ort.Uri);
  if (!pfad)
    return;
  // The file must be open before the position can be converted, since line and character become an
  // offset only against its text.
  const Ref<EditorDokument> dokument = OeffneDatei(*pfad);
  if (!dokument || !dokument->Editor())
    return;
  const Ref<ui::CodeEditor> editor = dokument->Editor();
  const auto& code = *editor->Document();
  const auto stelle =
      static_cast<std::int32_t>(protocols::LspPositionen::Index(code.Puffer().Text(), ort.Range.Start));
  // Start and end are equal, so nothing is selected and the caret stands at the target.
  editor->Waehle(stelle, stelle, true);
  editor->ScrollToLine(code.ZeileVon(stelle));
  FokussiereBald(editor);
}

std::string Hauptfenster::AnzeigeZeile(std::string_view zeile) {
  // Cleaning comes first because the loops below walk the bytes by code point and rely on
  // well-formed UTF-8.
  const std::string text = base::BereinigeUtf8(zeile);
  std::size_t anfang = 0, ende = text.size();
  while (anfang < ende) {
    std::size_t p = anfang;
    if (!base::IstLeerraum(base::LiesCodepunkt(text, p)))
      break;
    anfang = p;
  }
  while (ende > anfang) {
    std::size_t start = ende - 1;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so that the whole last
    // character is decoded. For E3 80 80 at the end, start moves from the last 80 to E3, and all
    // three bytes are kept or removed together.
    while (start > anfang && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
      --start;
    std::size_t p = start;
    if (!base::IstLeerraum(base::LiesCodepunkt(text, p)))
      break;
    ende = start;
  }
  const std::string_view getrimmt = std::string_view(text).substr(anfang, ende - anfang);
  // The limit counts UTF-16 units, not bytes. The ellipsis is appended after the cut and is not
  // included in kZeileMax.
  if (base::Utf16Laenge(getrimmt) <= kZeileMax)
    return std::string(getrimmt);
  return std::string(base::SchneideUtf16(getrimmt, kZeileMax)) + "…";
}

base::Aufgabe<std::string> Hauptfenster::Zeile(protocols::Location ort) const {
  const auto pfad = protocols::Dateiuri::Pfad(ort.Uri);
  if (!pfad)
    co_return std::string();
  const std::int32_t nummer = ort.Range.Start.Line;
  // An open document is read from the editor's buffer, so the preview shows unsaved text too. This
  // branch does not suspend, which keeps the view into the buffer valid until the line is copied.
  if (const Ref<EditorDokument> offen = OffenesDokument(*pfad); offen && offen->Editor()) {
    if (nummer < 0)
      co_return std::string();
    const std::u16string_view text = offen->Editor()->Document()->Puffer().Text();
    std::size_t anfang = 0;
    // Skips one line feed per preceding line: for nummer = 2, anfang ends up behind the second
    // one. If the text has fewer lines, the result is empty.
    for (std::int32_t i = 0; i < nummer; ++i) {
      const auto lf = text.find(u'\n', anfang);
      if (lf == std::u16string_view::npos)
        co_return std::string();
      anfang = lf + 1;
    }
    // The last line has no line feed after it and runs to the end of the text.
    const auto lf = text.find(u'\n', anfang);
    const auto zeile =
        text.substr(anfang, lf == std::u16string_view::npos ? text.size() - anfang : lf - anfang);
    co_return AnzeigeZeile(base::Utf16ZuUtf8(zeile));
  }
  // The work in the pool gets its own copies of path and number and touches neither the window nor
  // the editor.
  auto imPool =
      base::Starte(base::ThreadPool::Standard(), [p = *pfad, nummer] { return LiesZeile(p, nummer); });
  co_return co_await std::move(imPool);
}

// Returns the half-open range of name characters touching the caret, in UTF-16 units. In "foo
// bar", caret 3 gives {0, 3} and caret 4 gives {4, 7}. With no name character on either side, both
// ends equal the caret.
std::pair<std::int32_t, std::int32_t> Hauptfenster::WortUm(std::u16string_view text,
                                                           std::int32_t stelle) noexcept {
  const auto n = static_cast<std::int32_t>(text.size());
  stelle = std::clamp(stelle, 0, n);
  // Ein Caret zwischen den Hälften eines Paars gehört vor das Paar.
  if (stelle > 0 && stelle < n && IstHoch(text[stelle - 1]) && IstTief(text[stelle]))
    --stelle;
  const auto zeichenVor = [&](std::int32_t i, std::int32_t& einheiten) -> char32_t {
    if (i >= 2 && IstTief(text[i - 1]) && IstHoch(text[i - 2])) {
      einheiten = 2;
      // Joins the pair into one code point: D835 DC9C gives 0x10000 + (0x35 << 10) + 0x9C =
      // 0x1D49C. Without this, letters beyond the 16-bit range would be tested half by half. An
      // unpaired half is passed on as a single unit.
      return 0x10000 + ((char32_t(text[i - 2]) - 0xD800) << 10) + (char32_t(text[i - 1]) - 0xDC00);
    }
    einheiten = 1;
    return text[i - 1];
  };
  const auto zeichenAb = [&](std::int32_t i, std::int32_t& einheiten) -> char32_t {
    if (i + 1 < n && IstHoch(text[i]) && IstTief(text[i + 1])) {
      einheiten = 2;
      return 0x10000 + ((char32_t(text[i]) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
    }
    einheiten = 1;
    return text[i];
  };
  std::int32_t anfang = stelle, ende = stelle, einheiten = 0;
  // The call in the condition sets einheiten before the body uses it, so a pair moves the edge by
  // two and never splits.
  while (anfang > 0 && IstNamenszeichen(zeichenVor(anfang, einheiten)))
    anfang -= einheiten;
  while (ende < n && IstNamenszeichen(zeichenAb(ende, einheiten)))
    ende += einheiten;
  return {anfang, ende};
}

base::Aufgabe<void> Hauptfenster::GzDefinitionAsync() {
  const auto aktiv = AktiverSprachEditor();
  if (!aktiv)
    co_return;
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  const auto& bindung = aktiv->Dokument->Anbindung();
  // Sending and computing the position happen without a wait in between, so the caret position
  // refers to exactly the text the server has just received.
  bindung->Sende();
  const auto& puffer = aktiv->Dokument->Editor()->Document()->Puffer();
  auto anfrage = aktiv->Kunde->DefinitionAsync(
      bindung->Dokument()->Uri(), protocols::LspPositionen::Position(puffer.Text(), puffer.Caret()));
  const auto orte = co_await std::move(anfrage);
  if (!orte || orte->empty()) {
    SetzeZustand(std::string(kKeineDefinition));
    co_return;
  }
  if (orte->size() == 1) {
    Springe(orte->front());
    co_return;
  }
  // Die Zeilen aller Orte zugleich: ungeöffnete Dateien liest der Pool, ohne das Fenster anzuhalten.
  std::vector<base::Aufgabe<std::string>> texte;
  texte.reserve(orte->size());
  for (const auto& ort : *orte)
    texte.push_back(Zeile(ort));
  std::vector<std::string> zeilen;
  zeilen.reserve(orte->size());
  // The texts are awaited in the order of the locations, so entry i of the list belongs to
  // location i. The index chosen below relies on this.
  for (std::size_t i = 0; i < orte->size(); ++i) {
    const auto& ort = (*orte)[i];
    const auto pfad = protocols::Dateiuri::Pfad(ort.Uri);
    const std::string name = pfad ? fs::path(*pfad).filename().string() : ort.Uri;
    auto text = co_await std::move(texte[i]);
    zeilen.push_back(name + ":" + std::to_string(std::int64_t(ort.Range.Start.Line) + 1) + " " + text);
  }
  if (!Auswahl)
    co_return;
  auto wahl = Auswahl("Gehe zu Definition", std::move(zeilen));
  const auto index = co_await std::move(wahl);
  // The index comes from a replaceable callback, hence the range check. No value means that
  // nothing was chosen.
  if (index && *index >= 0 && static_cast<std::size_t>(*index) < orte->size())
    Springe((*orte)[static_cast<std::size_t>(*index)]);
}

base::Aufgabe<void> Hauptfenster::UmbenennenAsync() {
  const auto aktiv = AktiverSprachEditor();
  if (!aktiv || !Eingabe)
    co_return;
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  // Binding and editor are held as copies, because the dialog may stay open while the document is
  // closed.
  const auto bindung = aktiv->Dokument->Anbindung();
  const auto editor = aktiv->Dokument->Editor();
  std::string wort;
  {
    const auto& puffer = editor->Document()->Puffer();
    const auto [anfang, ende] = WortUm(puffer.Text(), puffer.Caret());
    wort = base::Utf16ZuUtf8(
        puffer.Text().substr(static_cast<std::size_t>(anfang), static_cast<std::size_t>(ende - anfang)));
  }
  auto frage = Eingabe("Umbenennen", wort);
  const auto name = co_await std::move(frage);
  // A binding that ended during the dialog has closed its document at the server, so no request
  // may follow for it.
  if (!name || name->empty() || bindung->Beendet())
    co_return;
  // Nach der Frage: was inzwischen getippt wurde, geht vor der Anfrage hinaus.
  bindung->Sende();
  // Text and caret are read again after the dialog. The word offered above was only the
  // suggestion; the position sent is the current one.
  const auto& puffer = editor->Document()->Puffer();
  auto anfrage = aktiv->Kunde->UmbenennenAsync(
      bindung->Dokument()->Uri(), protocols::LspPositionen::Position(puffer.Text(), puffer.Caret()), *name);
  auto bearbeitung = co_await std::move(anfrage);
  // Eine Antwort null liest der Client als leere Bearbeitung: auch sie ändert nichts.
  if (!bearbeitung ||
      (bearbeitung->Aenderungen.empty() && !bearbeitung->HatDateiOperationen && !bearbeitung->Fehler)) {
    SetzeZustand(std::string(kNichtsUmzubenennen));
    co_return;
  }
  auto anwenden = Bearbeitungen().AnwendenAsync(std::move(*bearbeitung));
  const auto fehler = co_await std::move(anwenden);
  if (fehler)
    Dialoge::MeldungAsync(selbst, protocol::MeldungsArt::Fehler, "Umbenennen ging nicht.\n" + *fehler, {});
}

base::Aufgabe<void> Hauptfenster::FormatierenAsync() {
  const auto aktiv = AktiverSprachEditor();
  if (!aktiv)
    co_return;
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  const auto bindung = aktiv->Dokument->Anbindung();
  const auto editor = aktiv->Dokument->Editor();
  bindung->Sende();
  const auto code = editor->Document();
  // The version is taken right after sending and without a wait, so it stands for the text the
  // server formats.
  const auto version = code->Puffer().Version();
  auto anfrage = aktiv->Kunde->FormatierenAsync(bindung->Dokument()->Uri(), editor->TabSize(), true);
  const auto aenderungen = co_await std::move(anfrage);
  // Wer zwischen Anfrage und Antwort tippte, bekommt die Antwort für den alten Text nicht.
  if (!aenderungen || aenderungen->empty() || code->Puffer().Version() != version)
    co_return;
  // The unchanged version guarantees that the server's ranges fit this text. They all refer to the
  // state before the first replacement, so they are handed over together; applied singly, an
  // earlier one would shift the later ones.
  const auto ersetzungen = app::Bearbeitungen::Bereiche(code->Puffer().Text(), *aenderungen);
  code->ErsetzeMehrere(ersetzungen);
}

}  // namespace velmor::studio::app
