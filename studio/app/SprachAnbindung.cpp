/*
 * Ties one code editor to the language server of its file type. Every edit is applied at once to a
 * shadow document and queued as a change event; the queue goes out after a typing pause, or
 * earlier when a request, a save or Dispose calls Sende, so the server knows the current text
 * before it is asked about a position in it. Suggestions, parameter help and quick info are
 * answered on request, while colours and diagnostics are fetched by timer and by notification.
 * Callbacks hold the binding weakly and work that arrives after Dispose is ignored through
 * beendet_.
 */
#include "studio/app/SprachAnbindung.h"

#include <algorithm>
#include <chrono>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "protocols/Dateiuri.h"
#include "protocols/LspPositionen.h"
#include "studio/app/Farbtabelle.h"
#include "studio/app/Platzhalter.h"
#include "studio/core/DiagnosenSammlung.h"
#include "studio/core/LspDokument.h"
#include "studio/core/LspKunde.h"
#include "studio/core/SprachDienste.h"
#include "studio/protocol/Sprachrelais.h"
#include "ui/controls/code/languages/CodeSprachen.h"
#include "ui/controls/code/languages/RegelSprache.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/DispatcherTimer.h"

namespace velmor::studio::app {

namespace {

// Auf dem Thread des Dispatchers sofort, sonst gepostet; ein beendeter Dispatcher nimmt nichts mehr.
void AufDispatcher(const std::shared_ptr<ui::Dispatcher>& dispatcher, std::function<void()> arbeit) {
  if (dispatcher->IstBesitzer()) {
    arbeit();
    return;
  }
  try {
    dispatcher->Post(ui::DispatcherPrioritaet::Normal, std::move(arbeit));
  } catch (const base::Fehler&) {
  }
}

std::string EinZeichen(char16_t zeichen) {
  return base::Utf16ZuUtf8(std::u16string_view(&zeichen, 1));
}

}  // namespace

SprachAnbindung::SprachAnbindung(Schluessel, ui::Ref<ui::CodeEditor> editor, protocol::SprachBeitrag sprache,
                                 std::shared_ptr<core::SprachDienste> dienste,
                                 core::DiagnosenSammlung* sammlung,
                                 std::shared_ptr<ui::Dispatcher> dispatcher)
    : editor_(std::move(editor)),
      sprache_(std::move(sprache)),
      dienste_(std::move(dienste)),
      sammlung_(sammlung),
      dispatcher_(std::move(dispatcher)) {}

SprachAnbindung::~SprachAnbindung() = default;

// The binding refers to the editor weakly and keeps sammlung as a raw pointer, so the caller must
// hold its own reference to the editor and keep the collection alive while the binding is in use.
std::shared_ptr<SprachAnbindung> SprachAnbindung::Erzeuge(ui::Ref<ui::CodeEditor> editor,
                                                          const std::string& pfad,
                                                          protocol::SprachBeitrag sprache,
                                                          std::shared_ptr<core::SprachDienste> dienste,
                                                          core::DiagnosenSammlung* sammlung,
                                                          std::shared_ptr<ui::Dispatcher> dispatcher) {
  if (!editor)
    throw base::ArgumentNullFehler("editor");
  if (!dienste)
    throw base::ArgumentNullFehler("dienste");
  if (!sammlung)
    throw base::ArgumentNullFehler("sammlung");
  if (!dispatcher)
    throw base::ArgumentNullFehler("dispatcher");
  auto bindung = std::make_shared<SprachAnbindung>(Schluessel{}, std::move(editor), std::move(sprache),
                                                   std::move(dienste), sammlung, std::move(dispatcher));
  // Starte calls shared_from_this, which needs an owning shared_ptr to exist already; in the
  // constructor it would throw.
  bindung->Starte(pfad);
  return bindung;
}

void SprachAnbindung::Starte(const std::string& pfad) {
  auto editor = editor_.lock();
  codeDokument_ = editor->Document();
  // This is the only full copy of the text. From here on dokument_ is kept up to date by single
  // changes alone, so no edit may happen between this line and the subscription to Geaendert
  // below.
  dokument_ = std::make_shared<core::LspDokument>(protocols::Dateiuri::Von(pfad), sprache_.Id,
                                                  base::Utf16ZuUtf8(codeDokument_->Puffer().Text()));
  // Without a highlighter the editor keeps the language it has.
  if (auto hervorhebung = Hervorhebung(sprache_))
    editor->SetLanguage(hervorhebung);
  const auto selbst = shared_from_this();
  editor->SetCompletionProvider(selbst);
  editor->SetSignatureProvider(selbst);
  editor->SetQuickInfoProvider(selbst);

  // The timers and subscriptions belong to the binding; a strong pointer in their callbacks would
  // form a cycle and the binding would never be freed.
  const std::weak_ptr<SprachAnbindung> schwach = selbst;
  sendeTimer_ = std::make_unique<ui::DispatcherTimer>(dispatcher_, ui::DispatcherPrioritaet::Normal);
  sendeTimer_->SetzeInterval(std::chrono::milliseconds(kSendePauseMs));
  sendeTick_ = sendeTimer_->Tick().Abonniere([schwach](ui::DispatcherTimer& timer) {
    // Stopping in the tick makes the timer fire once per pause; SendeSpaeter starts it again.
    timer.Stop();
    auto s = schwach.lock();
    if (s && s->sendeZaehler_ == s->sendeGemerkt_ && !s->beendet_)
      s->Sende();
  });
  farbTimer_ = std::make_unique<ui::DispatcherTimer>(dispatcher_, ui::DispatcherPrioritaet::Normal);
  farbTimer_->SetzeInterval(std::chrono::milliseconds(kFarbPauseMs));
  farbTick_ = farbTimer_->Tick().Abonniere([schwach](ui::DispatcherTimer& timer) {
    timer.Stop();
    if (auto s = schwach.lock())
      FarbenAsync(schwach, s->farbGemerkt_);
  });

  aenderungAbo_ = codeDokument_->Geaendert.Abonniere(
      [schwach](const ui::CodeDokument&, const ui::CodeAenderung& aenderung) {
        if (auto s = schwach.lock())
          s->Aufgezeichnet(aenderung);
      });
  // Diese beiden kommen auch von anderen Threads: sie halten die Bindung dort nie fest, damit ihr
  // Abbau auf dem UI-Thread bleibt.
  const std::string uri = dokument_->Uri();
  const auto dispatcher = dispatcher_;
  diagnosenAbo_ = sammlung_->Geaendert().Abonniere([schwach, uri, dispatcher](const std::string& geaendert) {
    // Compared on the notifying thread using the captured copy, so diagnostics of other files put
    // nothing into the dispatcher's queue.
    if (!protocols::Dateiuri::Gleich(geaendert, uri))
      return;
    AufDispatcher(dispatcher, [schwach] {
      if (auto s = schwach.lock())
        s->ZeigeDiagnosen();
    });
  });
  const std::string id = sprache_.Id;
  zustandAbo_ = dienste_->ZustandGeaendert().Abonniere([schwach, id, dispatcher](const std::string& sprache,
                                                                                 const std::string& zustand,
                                                                                 const protocols::Textwert&) {
    if (sprache != id)
      return;
    // FarbenAsync gives up quietly while there is no client or no colour legend. Without a new
    // attempt once the server is ready or restarted, the file would stay uncoloured until the next
    // edit.
    if (zustand != protocol::SprachGrenzen::kBereit && zustand != protocol::SprachGrenzen::kNeugestartet)
      return;
    AufDispatcher(dispatcher, [schwach] {
      if (auto s = schwach.lock(); s && !s->beendet_)
        s->FarbenSpaeter();
    });
  });

  // Opened only after all subscriptions are in place, so nothing reported in response is missed.
  // ZeigeDiagnosen then fetches what the collection already held for this file.
  dienste_->Oeffne(dokument_);
  ZeigeDiagnosen();
  FarbenSpaeter();
}

void SprachAnbindung::Auf(std::function<void()> arbeit) {
  AufDispatcher(dispatcher_, std::move(arbeit));
}

// Asked for anew on each use and not stored, so a request goes to the client the services hold at
// that moment. Callers check for null.
std::shared_ptr<core::LspKunde> SprachAnbindung::Kunde() const {
  return dienste_->Kunde(sprache_.Id);
}

// A built-in highlighter wins; if the name is missing or unknown, the rules of the contribution
// are used, and without those the result is null.
ui::CodeSpracheRef SprachAnbindung::Hervorhebung(const protocol::SprachBeitrag& sprache) {
  if (sprache.Hervorhebung)
    if (auto eingebaut = ui::CodeSprachen::NachName(*sprache.Hervorhebung))
      return eingebaut;
  if (!sprache.Regeln)
    return nullptr;
  const protocol::RegelBeitrag& r = *sprache.Regeln;
  ui::CodeRegeln regeln(sprache.Name);
  regeln.Schluesselwoerter = std::make_shared<const std::vector<std::string>>(r.Schluesselwoerter.begin(),
                                                                              r.Schluesselwoerter.end());
  regeln.Typen = std::make_shared<const std::vector<std::string>>(r.Typen.begin(), r.Typen.end());
  regeln.GrossKleinEgal = r.GrossKleinEgal;
  regeln.Zeilenkommentar = r.Zeilenkommentar;
  // A block comment needs both ends; if only one is given, the language gets none.
  if (r.BlockAnfang && r.BlockEnde)
    regeln.Blockkommentar = ui::CodeBlockkommentar{*r.BlockAnfang, *r.BlockEnde};
  std::vector<ui::CodeZeichenkette> ketten;
  for (const auto& k : r.Zeichenketten)
    ketten.emplace_back(k.Begrenzer, k.MehrereZeilen);
  regeln.Zeichenketten = std::make_shared<const std::vector<ui::CodeZeichenkette>>(std::move(ketten));
  // Cleared explicitly, so that a contribution without an escape character gets none, whatever
  // CodeRegeln starts out with.
  regeln.Fluchtzeichen = std::nullopt;
  // A backslash converts to one unit and is taken. An empty string gives none and an emoji gives
  // two; in both cases the language gets no highlighter at all.
  if (r.Fluchtzeichen) {
    const std::u16string zeichen = base::Utf8ZuUtf16(*r.Fluchtzeichen);
    // Ein Fluchtzeichen ist eine UTF-16-Einheit; was sich so nicht schreiben lässt, prüft Baue.
    if (zeichen.size() != 1)
      return nullptr;
    regeln.Fluchtzeichen = zeichen[0];
  }
  std::optional<std::string> meldung;
  return ui::RegelSprache::Baue(&regeln, meldung);
}

// ---- Text im Gleichschritt ----------------------------------------------------------------------

void SprachAnbindung::Aufgezeichnet(const ui::CodeAenderung& aenderung) {
  if (beendet_)
    return;
  // The buffer already holds the new text, so the inserted part is read from it. If "b" in "abc"
  // is replaced by "XY", the change says Von 1, AltLaenge 1, NeuLaenge 2, and the text "aXYc"
  // yields "XY". The clamps keep substr inside the buffer.
  const std::u16string_view text = codeDokument_->Puffer().Text();
  const auto laenge = static_cast<std::int64_t>(text.size());
  const std::int64_t von = std::clamp<std::int64_t>(aenderung.Von, 0, laenge);
  const std::int64_t neu = std::clamp<std::int64_t>(aenderung.NeuLaenge, 0, laenge - von);
  std::optional<std::string> eingefuegt =
      base::Utf16ZuUtf8(text.substr(static_cast<std::size_t>(von), static_cast<std::size_t>(neu)));
  // The order of the queue matters: in the protocol, each event's positions refer to the text as
  // left by the event before it.
  ausstehend_.push_back(dokument_->Aendere(aenderung.Von, aenderung.AltLaenge, eingefuegt));
  SendeSpaeter();
  FarbenSpaeter();
}

void SprachAnbindung::SendeSpaeter() {
  sendeGemerkt_ = ++sendeZaehler_;
  // Ein laufender Timer plant mit dem Setzen ab jetzt neu: nur die letzte Pause einer Folge sendet.
  sendeTimer_->SetzeInterval(std::chrono::milliseconds(kSendePauseMs));
  sendeTimer_->Start();
}

// With nothing queued this does nothing, so requests may call it freely before they ask.
void SprachAnbindung::Sende() {
  if (ausstehend_.empty())
    return;
  std::vector<protocols::TextDocumentContentChangeEvent> ereignisse;
  // The queue is emptied before the call, so a change recorded meanwhile starts a new batch and is
  // not lost or sent twice.
  ereignisse.swap(ausstehend_);
  dienste_->Aendere(dokument_, ereignisse);
}

void SprachAnbindung::Gespeichert() {
  if (beendet_)
    return;
  // The server must know the last edits before it hears of the save; otherwise it would take an
  // older text for the saved one.
  Sende();
  dienste_->Speichere(dokument_);
}

// Ends the binding; further calls do nothing. The destructor does not do this, so the owner has to
// call it.
void SprachAnbindung::Dispose() {
  if (beendet_)
    return;
  // Set first, so that callbacks arriving from now on are ignored. Sende does not look at the flag
  // and still delivers the last edits, which has to happen before Schliesse.
  beendet_ = true;
  Sende();
  if (farbAbbruch_)
    farbAbbruch_->request_stop();
  aenderungAbo_.Beende();
  diagnosenAbo_.Beende();
  zustandAbo_.Beende();
  sendeTimer_->Stop();
  farbTimer_->Stop();
  dienste_->Schliesse(dokument_);
}

// ---- Farben --------------------------------------------------------------------------------------

void SprachAnbindung::FarbenSpaeter() {
  // Raising the counter makes an attempt with an older number return at its start. A request
  // already under way is told to stop, since its answer would be out of date.
  farbGemerkt_ = ++farbZaehler_;
  if (farbAbbruch_)
    farbAbbruch_->request_stop();
  farbTimer_->SetzeInterval(std::chrono::milliseconds(kFarbPauseMs));
  farbTimer_->Start();
}

// Static and given a weak pointer, so that a slow server does not keep the binding alive. What is
// needed after the wait, such as the document, its version and the legend, is held in locals.
base::Aufgabe<void> SprachAnbindung::FarbenAsync(std::weak_ptr<SprachAnbindung> schwach,
                                                 std::uint32_t zaehler) {
  std::shared_ptr<ui::CodeDokument> code;
  std::int64_t version = 0;
  std::shared_ptr<std::stop_source> quelle;
  protocols::Verweis<protocols::SemanticTokensLegend> legende;
  base::Aufgabe<std::optional<std::vector<std::int32_t>>> anfrage;
  {
    // The strong pointer lives only in this block and is released before the wait; the request is
    // therefore declared outside and awaited below.
    auto s = schwach.lock();
    if (!s || s->farbZaehler_ != zaehler || s->beendet_)
      co_return;
    auto kunde = s->Kunde();
    if (!kunde || !kunde->Faehigkeiten().Farblegende)
      co_return;
    legende = kunde->Faehigkeiten().Farblegende;
    // Pending edits go out first, so that the tokens are computed for the same text whose version
    // is noted here.
    s->Sende();
    quelle = std::make_shared<std::stop_source>();
    s->farbAbbruch_ = quelle;
    code = s->codeDokument_;
    version = code->Puffer().Version();
    anfrage = kunde->FarbenAsync(s->dokument_->Uri(), quelle->get_token());
  }
  std::optional<std::vector<std::int32_t>> tokens;
  try {
    tokens = co_await std::move(anfrage);
  } catch (...) {
    // Abbruch, Fehlerantwort, verlorene Verbindung: dieser Versuch endet still.
  }
  auto s = schwach.lock();
  if (!s)
    co_return;
  // A newer attempt may have stored its own stop source by now; clearing that one would make it
  // impossible to cancel.
  if (s->farbAbbruch_ == quelle)
    s->farbAbbruch_.reset();
  // Tokens are positions in the text they were requested for. If the version has moved on, they
  // would colour the wrong places, and the edit has already scheduled another attempt.
  if (!tokens || s->beendet_ || code->Puffer().Version() != version)
    co_return;
  auto editor = s->editor_.lock();
  if (!editor)
    co_return;
  const auto farben = Farbtabelle::Abschnitte(code->Puffer().Text(), *tokens, *legende);
  editor->SetSemanticTokens(farben);
}

// ---- Diagnosen ------------------------------------------------------------------------------------

std::vector<ui::CodeDiagnose> SprachAnbindung::Diagnosen(std::u16string_view text,
                                                         std::span<const core::SprachDiagnose> diagnosen) {
  // The line starts are computed once and shared by all entries, so the text is not searched again
  // for each position.
  const auto zeilen = Farbtabelle::Zeilenanfaenge(text);
  std::vector<ui::CodeDiagnose> aus;
  aus.reserve(diagnosen.size());
  for (const core::SprachDiagnose& d : diagnosen) {
    ui::CodeDiagnose c;
    c.Anfang = Farbtabelle::Index(text, zeilen, d.Bereich.Start);
    // An end before the start gives length 0: start 10 and end 7 would otherwise be -3.
    c.Laenge = std::max(0, Farbtabelle::Index(text, zeilen, d.Bereich.End) - c.Anfang);
    // Every severity other than error and warning is shown as a hint.
    c.Schwere = d.Schwere == core::DiagnoseSchwere::Fehler    ? ui::CodeSchwere::Fehler
                : d.Schwere == core::DiagnoseSchwere::Warnung ? ui::CodeSchwere::Warnung
                                                              : ui::CodeSchwere::Hinweis;
    // Code "E12" with the message "missing" reads "E12: missing"; an empty or absent code adds no
    // prefix.
    c.Meldung = d.Code && !d.Code->empty() ? *d.Code + ": " + d.Meldung : d.Meldung;
    aus.push_back(std::move(c));
  }
  return aus;
}

void SprachAnbindung::ZeigeDiagnosen() {
  if (beendet_)
    return;
  auto editor = editor_.lock();
  if (!editor)
    return;
  auto neu = Diagnosen(codeDokument_->Puffer().Text(), sammlung_->Von(dokument_->Uri()));
  // Verglichen wird mit dem, was der Editor aus derselben Folge machte: die ersten kMaxDiagnosen,
  // stabil nach Anfang geordnet. So zeichnet eine wiederholte Meldung den Editor nicht neu.
  std::vector<ui::CodeDiagnose> geordnet(
      neu.begin(), neu.begin() + std::min<std::ptrdiff_t>(std::ssize(neu), ui::CodeEditor::kMaxDiagnosen));
  std::stable_sort(geordnet.begin(), geordnet.end(),
                   [](const ui::CodeDiagnose& a, const ui::CodeDiagnose& b) { return a.Anfang < b.Anfang; });
  if (geordnet == editor->Diagnosen())
    return;
  // The editor gets the full unsorted list, as it cuts and sorts for itself; geordnet serves only
  // for the comparison.
  editor->SetDiagnostics(neu);
  ++diagnosenGesetzt_;
}

// ---- Vorschläge, Parameterhilfe, Kurzinfo -------------------------------------------------------

ui::CodeVorschlagArt SprachAnbindung::Art(std::int32_t art) noexcept {
  // The numbers are the protocol's completion item kinds, folded into the few the editor knows. An
  // unknown kind, perhaps from a newer server, appears as plain text.
  switch (art) {
    case 2:
    case 3:
    case 4:
      return ui::CodeVorschlagArt::Funktion;
    case 5:
    case 6:
    case 10:
    case 20:
    case 21:
      return ui::CodeVorschlagArt::Variable;
    case 7:
    case 8:
    case 9:
    case 13:
    case 22:
    case 25:
      return ui::CodeVorschlagArt::Typ;
    case 14:
      return ui::CodeVorschlagArt::Schluesselwort;
    case 15:
      return ui::CodeVorschlagArt::Ausschnitt;
    default:
      return ui::CodeVorschlagArt::Text;
  }
}

ui::CodeVorschlag SprachAnbindung::Vorschlag(const protocols::CompletionItem& item,
                                             protocols::Position wortanfang, std::int32_t caretZeile) {
  std::optional<std::string> einfuegen;
  // A suggestion carries text but no range, so the server's edit is used only if it starts exactly
  // at the word start and ends on the caret's line. With the word starting at column 4, an edit
  // starting at column 3 would also replace the character before it; InsertText is used instead.
  if (item.TextEdit && item.TextEdit->Range.Start.Line == wortanfang.Line &&
      item.TextEdit->Range.Start.Character == wortanfang.Character &&
      item.TextEdit->Range.End.Line == caretZeile)
    einfuegen = item.TextEdit->NewText;
  else
    einfuegen = item.InsertText;
  // The editor inserts text literally, so placeholders must be gone first, whether the text came
  // from the edit or from InsertText.
  if (einfuegen && item.InsertTextFormat == protocols::kSnippet)
    einfuegen = Platzhalter::OhneSchnipsel(*einfuegen);
  if (einfuegen && *einfuegen == item.Label)
    einfuegen.reset();
  return ui::CodeVorschlag(item.Label, Art(item.Kind), item.Detail, std::move(einfuegen), item.SortText,
                           item.FilterText);
}

// Walks back from the caret over word characters, counted in UTF-16 units. In "x.ab" at 4 it stops
// at 2, as long as the dot does not count as a word character. A position outside the text is
// clamped first.
std::int32_t SprachAnbindung::Wortanfang(std::u16string_view text, std::int32_t stelle) noexcept {
  std::int32_t anfang = std::clamp<std::int32_t>(stelle, 0, static_cast<std::int32_t>(text.size()));
  while (anfang > 0 && IstStandardWortzeichen(text[static_cast<std::size_t>(anfang) - 1]))
    --anfang;
  return anfang;
}

bool SprachAnbindung::IstAusloeser(char16_t zeichen) {
  auto kunde = Kunde();
  return kunde && kunde->Faehigkeiten().IstVorschlagAusloeser(EinZeichen(zeichen));
}

// Stays empty because the answers come from the server and are delivered by VorschlaegeAsync.
void SprachAnbindung::Vorschlaege(const ui::CodeDokument&, std::int32_t, std::vector<ui::CodeVorschlag>&) {}

base::Aufgabe<void> SprachAnbindung::VorschlaegeAsync(std::shared_ptr<const ui::CodeDokument>,
                                                      std::int32_t stelle, ui::CodeVorschlagsliste ziel,
                                                      std::stop_token abbruch) {
  // Keeps the binding alive while the coroutine is suspended, since it works directly on the
  // members.
  const auto selbst = shared_from_this();
  Sende();
  auto kunde = Kunde();
  if (!kunde || !ziel)
    co_return;
  std::optional<std::string> ausloeser;
  protocols::Position position, wortanfang;
  {
    // The view points into the buffer, so it is confined to this block, and only the computed
    // positions survive the wait.
    const std::u16string_view text = codeDokument_->Puffer().Text();
    stelle = std::clamp<std::int32_t>(stelle, 0, static_cast<std::int32_t>(text.size()));
    // The character before the caret decides: in "obj." at 4 that is the dot at index 3. If it is
    // a trigger, it is sent along with the request.
    if (stelle > 0 && IstAusloeser(text[static_cast<std::size_t>(stelle) - 1]))
      ausloeser = EinZeichen(text[static_cast<std::size_t>(stelle) - 1]);
    position = protocols::LspPositionen::Position(text, stelle);
    wortanfang = protocols::LspPositionen::Position(text, Wortanfang(text, stelle));
  }
  auto anfrage = kunde->VorschlaegeAsync(dokument_->Uri(), position, std::move(ausloeser), abbruch);
  // Errors and cancellation are not caught here, unlike in FarbenAsync; they reach whoever awaits
  // the task.
  const auto liste = co_await std::move(anfrage);
  if (!liste)
    co_return;
  for (const protocols::CompletionItem& item : liste->Elemente)
    ziel->push_back(Vorschlag(item, wortanfang, position.Line));
}

// Empty for the same reason as Vorschlaege; SignaturenAsync provides the answers.
void SprachAnbindung::Signaturen(std::string_view, std::vector<ui::CodeSignatur>&) {}

ui::CodeSignaturHilfe SprachAnbindung::Signaturhilfe(const protocols::LspSignaturHilfe& hilfe) {
  ui::CodeSignaturHilfe aus;
  for (const protocols::LspSignatur& s : hilfe.Signaturen)
    aus.Signaturen.emplace_back(s.Name, std::vector<std::string>(s.Parameter.begin(), s.Parameter.end()),
                                s.Beschreibung);
  aus.Aktiv = hilfe.Aktiv;
  aus.Parameter = hilfe.Parameter;
  return aus;
}

base::Aufgabe<std::optional<ui::CodeSignaturHilfe>> SprachAnbindung::SignaturenAsync(
    std::shared_ptr<const ui::CodeDokument>, std::int32_t stelle, std::string, std::stop_token abbruch) {
  const auto selbst = shared_from_this();
  // The position below is taken from the current buffer, so the server must have received every
  // edit up to now. The string argument is unused, as the server works from the position alone.
  Sende();
  auto kunde = Kunde();
  if (!kunde)
    co_return std::nullopt;
  auto anfrage = kunde->SignaturenAsync(
      dokument_->Uri(), protocols::LspPositionen::Position(codeDokument_->Puffer().Text(), stelle), abbruch);
  const auto hilfe = co_await std::move(anfrage);
  if (!hilfe)
    co_return std::nullopt;
  co_return Signaturhilfe(*hilfe);
}

// Follows the same steps as SignaturenAsync: hold the binding, send pending edits, then ask at the
// position. Without a client the answer is empty.
base::Aufgabe<std::optional<std::string>> SprachAnbindung::KurzinfoAsync(
    std::shared_ptr<const ui::CodeDokument>, std::int32_t stelle, std::stop_token abbruch) {
  const auto selbst = shared_from_this();
  Sende();
  auto kunde = Kunde();
  if (!kunde)
    co_return std::nullopt;
  auto anfrage = kunde->HoverAsync(
      dokument_->Uri(), protocols::LspPositionen::Position(codeDokument_->Puffer().Text(), stelle), abbruch);
  co_return co_await std::move(anfrage);
}

}  // namespace velmor::studio::app
