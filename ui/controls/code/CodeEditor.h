#pragma once

// Das Steuerelement des Code-Editors. Es hält sein Dokument (ein eigenes leeres, bis eines gesetzt
// wird), die Eigenschaften, die seine Ansicht liest, und die Listen der Merkmale, die sie zeichnet:
// Zeilenmarken, die letzte Suche mit ihrem Bereich, weitere Auswahlen, den Spaltenblock,
// Faltbereiche und verborgene Zeilen, Diagnosen, das Klammerpaar und die semantischen
// Farbabschnitte. Jede Änderung des Dokuments läuft durch DokumentGeaendert.
//
// Farben: zuerst ein Schlüssel des Themes, sonst eine eingebaute Farbe für einen hellen oder einen
// dunklen Hintergrund, je nach Helligkeit der Textfarbe. Vollfarbpinsel eingebauter Farben kommen
// aus einem einzigen Speicher des Prozesses unter einer Sperre (Farbe).

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stop_token>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Ereignis.h"
#include "base/Pcre2Muster.h"
#include "text/Schrift.h"
#include "ui/controls/code/CodeArten.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeHervorhebung.h"
#include "ui/controls/code/CodeHilfen.h"
#include "ui/controls/code/CodeVerborgen.h"
#include "ui/controls/items/Selector.h"
#include "ui/core/Control.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/ResourceDictionary.h"
#include "ui/core/TaktTeilnehmer.h"

namespace velmor::ui {

class AutomationPeer;
class Border;
class CodeAnsicht;
class CodeMinimap;
class CodeSuchleiste;
class CodeUebersichtsleiste;
class Grid;
class CodeZeilensprung;
struct CodeSuchtext;
class ListBox;
class Popup;
class ScrollViewer;
class TextBlock;
class Vorschlagsliste;
class VorlagenKontext;

// Ein gefundener Aufruf vor einer Stelle: Name, Stelle seiner öffnenden Klammer und die Zahl der
// Kommas auf seiner eigenen Tiefe zwischen ihr und der Stelle.
struct CodeAufruf {
  bool Gefunden = false;
  std::string Name;
  std::int32_t Klammer = -1;
  std::int32_t Parameter = 0;
  bool operator==(const CodeAufruf&) const = default;
};

using CodeSpracheRef = std::shared_ptr<ICodeSprache>;
using CodeVorschlaegeRef = std::shared_ptr<ICodeVorschlaege>;
using CodeParameterhilfeRef = std::shared_ptr<ICodeParameterhilfe>;
using CodeKurzinfoRef = std::shared_ptr<ICodeKurzinfo>;

// Die Optionen einer Suche.
struct CodeSuchOptionen {
  bool GrossKlein = false;
  bool GanzesWort = false;
  bool Regex = false;
  bool operator==(const CodeSuchOptionen&) const = default;
};
// "CodeSuchOptionen { GrossKlein = True, GanzesWort = False, Regex = False }"
std::string Druckform(const CodeSuchOptionen& optionen);
std::ostream& operator<<(std::ostream& aus, const CodeSuchOptionen& optionen);

// Der Bereich, in dem gesucht wird: (Anfang, Länge) in UTF-16-Einheiten.
struct CodeSuchbereich {
  std::int32_t Anfang = 0;
  std::int32_t Laenge = 0;
  bool operator==(const CodeSuchbereich&) const = default;
};
std::string Druckform(const CodeSuchbereich& b);
using CodeSuchbereichWert = std::optional<CodeSuchbereich>;

template <>
struct Wertart<CodeSuchbereich> {
  static constexpr std::string_view Name = "CodeSuchbereich";
  static bool Gleich(const CodeSuchbereich& a, const CodeSuchbereich& b) noexcept { return a == b; }
  static std::string Text(const CodeSuchbereich& w) { return Druckform(w); }
};

// Was ein Treffer eines regulären Ausdrucks zum Einsetzen seiner Gruppen braucht (Muster, die
// UTF-8-Form des durchsuchten Texts und den Fund); nur in CodeEditorSuche.cpp vollständig.
struct CodeRegexFund;

// Ein Suchtreffer im Dokument; Treffer vergleichen sich nach Anfang und Länge.
struct CodeTreffer {
  std::int32_t Anfang = 0;
  std::int32_t Laenge = 0;
  std::shared_ptr<const CodeRegexFund> Fund;
  bool operator==(const CodeTreffer& b) const noexcept { return Anfang == b.Anfang && Laenge == b.Laenge; }
};
std::ostream& operator<<(std::ostream& aus, const CodeTreffer& treffer);

// Eine Verschiebung von Zeilen: ab AbZeile um Delta (eingefügt positiv, entfernt negativ).
struct CodeZeilenVerschiebung {
  std::int32_t AbZeile = 0;
  std::int32_t Delta = 0;
  bool operator==(const CodeZeilenVerschiebung&) const = default;
};
std::string Druckform(const CodeZeilenVerschiebung& v);
std::ostream& operator<<(std::ostream& aus, const CodeZeilenVerschiebung& v);

// Ein Spaltenblock: Ecken in (Zeile, sichtbarer Spalte); der Anker bleibt, das Caret wandert.
struct CodeBlock {
  std::int32_t AnkerZeile = 0;
  std::int32_t AnkerSpalte = 0;
  std::int32_t CaretZeile = 0;
  std::int32_t CaretSpalte = 0;
  std::int32_t ErsteZeile() const noexcept { return std::min(AnkerZeile, CaretZeile); }
  std::int32_t LetzteZeile() const noexcept { return std::max(AnkerZeile, CaretZeile); }
  std::int32_t LinkeSpalte() const noexcept { return std::min(AnkerSpalte, CaretSpalte); }
  std::int32_t RechteSpalte() const noexcept { return std::max(AnkerSpalte, CaretSpalte); }
  bool operator==(const CodeBlock&) const = default;
};

// Was ein Spaltenblock von aussen zeigt: seine Zeilen und Spalten ohne die Lage des Carets.
struct CodeSpaltenauswahl {
  std::int32_t ErsteZeile = 0;
  std::int32_t LetzteZeile = 0;
  std::int32_t LinkeSpalte = 0;
  std::int32_t RechteSpalte = 0;
  bool operator==(const CodeSpaltenauswahl&) const = default;
};

// Die Schlüssel des Themes (ui/core/Themeschluessel.h), unter denen der Editor Pinsel sucht.
struct CodeThemaSchluessel {
  static const RessourcenSchluessel<PinselRef>* Flaeche;        // „Klar.Flaeche“
  static const RessourcenSchluessel<PinselRef>* Rand;           // „Klar.Rand“
  static const RessourcenSchluessel<PinselRef>* TextSekundaer;  // „Klar.TextSekundaer“
  static const RessourcenSchluessel<PinselRef>* Kritisch;       // „Klar.Kritisch“
  static const RessourcenSchluessel<PinselRef>* Warnung;        // „Klar.Warnung“
  // Fläche und Rand der Hilfsfenster (Vorschläge, Parameterhilfe, Kurzinfo): deckend wie ein
  // Tooltip, damit der Text darunter nicht durchscheint.
  static const RessourcenSchluessel<PinselRef>* Hilfsflaeche;  // „Klar.ToolTipFlaeche“
  static const RessourcenSchluessel<PinselRef>* Hilfsrand;     // „Klar.ToolTipRand“
  // „Theme.Code“ und der Name der Art; für Text keiner.
  static const RessourcenSchluessel<PinselRef>* Art(CodeArt art) noexcept;
};

class CodeEditor : public Control {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxTabBreite = 16;

  static inline const VelmorProperty<std::int32_t>* TabSizeProperty;
  static inline const VelmorProperty<CodeSpracheRef>* LanguageProperty;
  static inline const VelmorProperty<bool>* ShowLineNumbersProperty;
  static inline const VelmorProperty<bool>* ShowGlyphMarginProperty;
  static inline const VelmorProperty<bool>* IsReadOnlyProperty;
  static inline const VelmorProperty<bool>* InsertSpacesProperty;
  static inline const VelmorProperty<bool>* IsOverwriteModeProperty;
  // Übersicht, Übersichtsleiste und Vorschläge beim Tippen lesen diese, sobald es sie gibt.
  static inline const VelmorProperty<bool>* ShowMinimapProperty;
  static inline const VelmorProperty<bool>* ShowOverviewRulerProperty;
  static inline const VelmorProperty<bool>* IsCompletionOnTypingProperty;
  // Die Anbieter der Hilfen; ohne gesetzten gilt für Vorschläge und Parameterhilfe die Sprache,
  // wenn sie den Vertrag erfüllt.
  static inline const VelmorProperty<CodeVorschlaegeRef>* CompletionProviderProperty;
  static inline const VelmorProperty<CodeParameterhilfeRef>* SignatureProviderProperty;
  static inline const VelmorProperty<CodeKurzinfoRef>* QuickInfoProviderProperty;
  // Der Suchbereich; beim Setzen in den Text geklemmt.
  static inline const VelmorProperty<CodeSuchbereichWert>* FindScopeProperty;

  // Zeiten und Schwellen von Zeiger und Caret.
  static constexpr std::uint64_t kDoppelklick = 500;   // ms, eingeschlossen
  static constexpr double kKlickweg = 4;               // Einheiten je Achse, eingeschlossen
  static constexpr std::int64_t kBlinken = 530;        // ms an und aus
  static constexpr std::int64_t kBlinkdauer = 5000;    // ms, danach steht das Caret
  static constexpr std::int32_t kKlammerweite = 2000;  // Zeilen, die die Klammersuche geht
  // Einheiten, die die Klammersuche höchstens liest: in einer Zeile von Megabytes bliebe sie sonst
  // bei jeder Taste über die ganze Zeile.
  static constexpr std::int32_t kKlammerzeichen = 1 << 20;

  enum class Kommentarart : std::uint8_t { Umschalten = 0, Hinzu = 1, Weg = 2 };

  // Die Schlüssel des Editors.
  static const RessourcenSchluessel<PinselRef> KlammerSchluessel;  // „CodeEditor.Klammer“
  static const RessourcenSchluessel<PinselRef> AuswahlSchluessel;  // „CodeEditor.Auswahl“
  static const RessourcenSchluessel<PinselRef> TrefferSchluessel;  // „CodeEditor.Treffer“
  // Die eingebaute Farbe der Suchtreffer, wenn das Theme keine hat.
  static constexpr std::uint32_t kTrefferFarbe = 0x55F2A63C;

  // Die Kandidaten der Codeschrift in ihrer Reihenfolge.
  static constexpr std::array<const char*, 9> kMonoschriften = {
      "Cascadia Mono",    "Consolas",       "SF Mono",         "Menlo",      "JetBrains Mono",
      "DejaVu Sans Mono", "Noto Sans Mono", "Liberation Mono", "Courier New"};

  // Der Peer (CodeEditorAutomationPeer) kommt aus der Barrierefreiheit über dieser Bibliothek; bis
  // sie den Haken setzt, gilt der Peer der Elementbasis.
  using Peerbauer = std::function<Ref<AutomationPeer>(CodeEditor&)>;
  static Peerbauer& PeerHaken();

  CodeEditor();
  ~CodeEditor() override;

  // ---- Eigenschaften ----
  std::int32_t TabSize() const { return GetValue(TabSizeProperty); }
  void SetTabSize(std::int32_t w) { SetValue(TabSizeProperty, w); }
  CodeSpracheRef Language() const { return GetValue(LanguageProperty); }
  void SetLanguage(const CodeSpracheRef& w) { SetValue(LanguageProperty, w); }
  bool ShowLineNumbers() const { return GetValue(ShowLineNumbersProperty); }
  void SetShowLineNumbers(bool w) { SetValue(ShowLineNumbersProperty, w); }
  bool ShowGlyphMargin() const { return GetValue(ShowGlyphMarginProperty); }
  void SetShowGlyphMargin(bool w) { SetValue(ShowGlyphMarginProperty, w); }
  bool IsReadOnly() const { return GetValue(IsReadOnlyProperty); }
  void SetIsReadOnly(bool w) { SetValue(IsReadOnlyProperty, w); }
  bool InsertSpaces() const { return GetValue(InsertSpacesProperty); }
  void SetInsertSpaces(bool w) { SetValue(InsertSpacesProperty, w); }
  bool IsOverwriteMode() const { return GetValue(IsOverwriteModeProperty); }
  void SetIsOverwriteMode(bool w) { SetValue(IsOverwriteModeProperty, w); }
  bool ShowMinimap() const { return GetValue(ShowMinimapProperty); }
  void SetShowMinimap(bool w) { SetValue(ShowMinimapProperty, w); }
  bool ShowOverviewRuler() const { return GetValue(ShowOverviewRulerProperty); }
  void SetShowOverviewRuler(bool w) { SetValue(ShowOverviewRulerProperty, w); }
  bool IsCompletionOnTyping() const { return GetValue(IsCompletionOnTypingProperty); }
  void SetIsCompletionOnTyping(bool w) { SetValue(IsCompletionOnTypingProperty, w); }
  CodeVorschlaegeRef CompletionProvider() const { return GetValue(CompletionProviderProperty); }
  void SetCompletionProvider(const CodeVorschlaegeRef& w) { SetValue(CompletionProviderProperty, w); }
  CodeParameterhilfeRef SignatureProvider() const { return GetValue(SignatureProviderProperty); }
  void SetSignatureProvider(const CodeParameterhilfeRef& w) { SetValue(SignatureProviderProperty, w); }
  CodeKurzinfoRef QuickInfoProvider() const { return GetValue(QuickInfoProviderProperty); }
  void SetQuickInfoProvider(const CodeKurzinfoRef& w) { SetValue(QuickInfoProviderProperty, w); }
  CodeSuchbereichWert FindScope() const { return GetValue(FindScopeProperty); }
  void SetFindScope(const CodeSuchbereichWert& w);
  // Der Anbieter, der gilt: der gesetzte, sonst die Sprache, wenn sie ihn erfüllt, sonst keiner.
  ICodeVorschlaege* WirksameVorschlaege() const;
  ICodeParameterhilfe* WirksameParameterhilfe() const;
  ICodeParameterhilfe* WirksameHilfe() const { return WirksameParameterhilfe(); }

  // ---- Vorschläge ----
  // Grenzen der Anbieterlisten und der Suche nach dem Aufruf.
  static constexpr std::int32_t kMaxSignaturen = 64;
  static constexpr std::int32_t kAufrufZeilen = 50;
  static constexpr std::int32_t kAufrufZeichen = 4000;
  static constexpr std::int32_t kMaxDiagnosen = 10000;
  static constexpr std::int32_t kMaxKurzinfo = 20000;
  static constexpr std::int64_t kSchwebzeit = 400;  // ms auf den Bildtakten
  static constexpr std::int32_t kSeite = 8;         // Einträge je Bild auf, Bild ab
  static constexpr std::int32_t kFokusTiefe = 256;

  void ShowCompletion();
  void CloseCompletion();
  bool CommitCompletion();
  std::int32_t SelectedCompletionIndex() const;
  bool IsCompletionOpen() const;
  // Die Texte der gezeigten Einträge in ihrer Folge.
  std::vector<std::string> CompletionItems() const;
  // Wortgrenzen nach dem gesetzten Anbieter, sonst nach der Standardregel; nie über die Zeile.
  std::int32_t WortAnfang(std::int32_t stelle) const;
  std::int32_t WortEnde(std::int32_t stelle) const;
  // Der getippte Teil des Worts der offenen Liste.
  std::string Wort() const;
  // Legt ein Popup an eine Stelle des Dokuments: unter ihre Zeile, oder mit oben darüber.
  void Positioniere(Popup& popup, std::int32_t stelle, bool oben);
  // Führt aktion nach dem Ende der Aufgabe auf dem Thread des Editors aus: über den Dispatcher, der
  // beim Aufruf galt, mit Vorrang Normal; ohne ihn oder nach seinem Ende gar nicht.
  template <class T>
  static void Nachher(const base::Aufgabe<T>& aufgabe,
                      std::type_identity_t<std::function<void(const base::Aufgabe<T>&)>> aktion);

  // ---- Parameterhilfe ----
  void ShowParameterHelp();
  void CloseParameterHelp();
  bool IsParameterHelpOpen() const;
  CodeAufruf Aufruf(std::int32_t stelle);
  std::int32_t AktiveSignatur() const noexcept { return aktivSignatur_; }
  std::int32_t AktiverParameter() const noexcept { return aktivParameter_; }
  const std::vector<CodeSignatur>& GezeigteSignaturen() const noexcept { return signaturen_; }

  // ---- Suchen und Ersetzen (CodeEditorSuche.cpp) ----
  static constexpr std::int32_t kMaxZeilentreffer = 1000;
  bool FindNext(const std::string& begriff, const CodeSuchOptionen& optionen, bool rueckwaerts);
  bool ReplaceNext(const std::string& begriff, const std::string& ersatz, const CodeSuchOptionen& optionen);
  // Ersetzt alle Treffer in einem Schritt; 0, wenn nichts ersetzt wurde (auch wenn das Ergebnis die
  // Längengrenze des Textspeichers überschritte).
  std::int32_t ReplaceAll(const std::string& begriff, const std::string& ersatz,
                          const CodeSuchOptionen& optionen);
  void GoToLine(std::int32_t zeile);
  // (Anfang, Ende) der Suche: der Suchbereich oder der ganze Text.
  std::pair<std::int32_t, std::int32_t> Grenzen() const;
  void VerschiebeBereich(const CodeAenderung& aenderung);
  // Die Suche über einem Text; ungültige Muster und Fehler beim Suchen ergeben keinen Treffer.
  static std::optional<CodeTreffer> Suche(std::u16string_view text, std::string_view begriff,
                                          const CodeSuchOptionen& optionen, std::int32_t von,
                                          bool rueckwaerts, std::int32_t anfang, std::int32_t ende);
  static std::optional<CodeTreffer> Treffer(std::u16string_view text, std::string_view begriff,
                                            const CodeSuchOptionen& optionen, std::int32_t von,
                                            std::int32_t ende);
  static std::vector<CodeTreffer> AlleTreffer(std::u16string_view text, std::string_view begriff,
                                              const CodeSuchOptionen& optionen, std::int32_t von,
                                              std::int32_t ende);
  static bool GanzesWort(std::u16string_view text, std::int32_t index, std::int32_t laenge);
  // Das übersetzte Muster; keines, wenn es ungültig ist.
  static std::shared_ptr<const base::Pcre2Muster> Muster(std::string_view begriff,
                                                         const CodeSuchOptionen& optionen);
  // Der Ersatztext mit eingesetzten Gruppen; scheitert das, der Ersatztext selbst.
  static std::u16string Ersetzt(const CodeRegexFund& fund, std::string_view ersatz);
  // Die letzte Suche; ein leerer Begriff zeigt und zählt nichts.
  std::string Suchbegriff;
  CodeSuchOptionen Suchoptionen;
  // Füllt die Liste mit (Spalte, Länge) der Treffer der Zeile, höchstens kMaxZeilentreffer.
  void TrefferInZeile(std::int32_t zeile, std::vector<std::pair<std::int32_t, std::int32_t>>& liste);
  // Die Zeilen der Treffer im Suchbereich, jede einmal, höchstens maximum.
  void TrefferZeilen(std::vector<std::int32_t>& liste, std::int32_t maximum);
  std::string SuchStatus();
  void TrefferGeaendert();

  // ---- Such- und Sprungleiste ----
  bool IsFindBarOpen() const;
  void OpenFindBar(bool mitErsetzen);
  void CloseFindBar();
  void OpenGoToLine();
  void CloseGoToLine(bool fokussieren);
  const Ref<CodeSuchleiste>& Suchleiste() const noexcept { return suchleiste_; }
  const Ref<CodeZeilensprung>& Zeilensprung() const noexcept { return zeilensprung_; }

  // ---- Zeilenmarken ----
  void SetLineMarkers(std::span<const std::optional<CodeZeilenmarke>> marken);
  void SetLineMarkers(std::span<const CodeZeilenmarke> marken);
  const std::vector<CodeZeilenmarke>& LineMarkers() const noexcept { return Zeilenmarken; }
  base::Ereignis<CodeEditor&, const CodeZeilenVerschiebung&> LinesShifted;
  void VerschiebeMarken(const CodeAenderung& aenderung);
  // Rollt die Zeile in die Mitte, wenn sie nicht echt zwischen erster und letzter sichtbarer liegt.
  void RevealLine(std::int32_t zeile);

  // ---- Diagnosen und Kurzinfo ----
  // Ersetzt die Diagnosen: in den Text geklemmt, höchstens kMaxDiagnosen, nach Anfang sortiert.
  void SetDiagnostics(std::span<const CodeDiagnose> diagnosen);
  const std::vector<CodeDiagnose>& Diagnosen() const noexcept { return diagnosen_; }
  std::vector<CodeDiagnose> GetDiagnosticsAt(std::int32_t stelle) const;
  bool GoToNextDiagnostic(bool rueckwaerts);
  void ShowQuickInfo(std::int32_t stelle);
  void VerschiebeDiagnosen(const CodeAenderung& aenderung);
  bool IsQuickInfoOpen() const;
  std::int32_t KurzinfoAnker() const noexcept { return kurzAnker_; }
  std::int32_t SchwebAnker() const noexcept { return schwebAnker_; }

  // ---- Teile der Hilfsfenster ----
  // Bauen die Popups der Standardvorlage; die Flächen folgen den Farben des Themes.
  static void Hilfsfenster(VorlagenKontext& k, std::vector<Ref<UIElement>>& ziel);
  static void Kurzinfo(VorlagenKontext& k, std::vector<Ref<UIElement>>& ziel);
  static void Schrift(VorlagenKontext& k, const Ref<UIElement>& flaeche);
  const Ref<Popup>& Vorschlagsfenster() const noexcept { return vorschlaege_; }
  const Ref<ListBox>& Listenteil() const noexcept { return liste_; }
  const Ref<Popup>& Hilfefenster() const noexcept { return hilfe_; }
  const Ref<TextBlock>& Parameterhilfe() const noexcept { return parameterhilfe_; }
  const Ref<Popup>& Kurzinfofenster() const noexcept { return kurzinfo_; }
  const Ref<TextBlock>& KurzinfoText() const noexcept { return kurzinfoText_; }

  // ---- Auswahl ----
  // Der einzige Setzer der Hauptauswahl.
  void Waehle(std::int32_t anker, std::int32_t caret, bool rollen);
  void Select(std::int32_t anfang, std::int32_t laenge);
  std::int32_t SelectionLength() const;
  std::u16string SelectedText() const;
  base::Ereignis<CodeEditor&> SelectionChanged;
  void BringeCaretInsBild();
  void ScrollToLine(std::int32_t zeile);
  // Das Rechteck des Zeichens an der Stelle in Editorkoordinaten; am Zeilenende 0 breit.
  graphics::Rect ZeichenRechteck(std::int32_t stelle);

  // ---- Bearbeiten ----
  // Der Rahmen jedes Bearbeitungsschritts; false, wenn nichts geschah.
  bool Bearbeite(const std::function<bool()>& aktion);
  void NachAenderung(std::int32_t ankerVorher, std::int32_t caretVorher);
  bool ReplaceSelection(std::u16string_view text);
  bool Copy();
  bool Cut();
  bool Paste();
  bool Undo();
  bool Redo();
  bool NeueZeile();
  bool Einruecken(bool zurueck);
  bool Umschalten();
  // Zeilenumbrüche des Texts als das Zeilenende des Dokuments.
  std::u16string Angeglichen(std::u16string_view text) const;
  std::optional<std::pair<std::int32_t, std::int32_t>> MatchingBrackets();
  static bool IstKlammer(char16_t c) noexcept;
  bool ZaehltAlsKlammer(std::int32_t stelle);
  std::int32_t Partner(std::int32_t stelle);
  void MeldeTexteingabe();
  bool Komponiert() const noexcept { return komponiert_; }

  // ---- Tasten und Zeilenbefehle ----
  std::int32_t KlugerAnfang(std::int32_t stelle) const;
  std::int32_t Senkrecht(std::int32_t reihen);
  std::pair<std::int32_t, std::int32_t> AuswahlZeilen() const;
  bool Kommentiere(Kommentarart art);
  bool Verdopple();
  bool Verschiebe(std::int32_t richtung);
  // Ganze Zeile der Stelle samt Umbruch.
  std::pair<std::int32_t, std::int32_t> ZeileBei(std::int32_t stelle) const;
  // Kommt das Ereignis aus der Such- oder Sprungleiste?
  bool AusLeiste(const RoutedEventArgs& e) const;

  // ---- Mehrere Carets (CodeEditorMehrfach.cpp) ----
  // Höchstens so viele weitere Auswahlen, zusammen mit der Hauptauswahl also 10 000.
  static constexpr std::int32_t kMaxWeitere = 9999;
  // Eine Bearbeitung je Auswahl: (Anfang, Ende, Caret) -> (Text, von, bis).
  using Mehrfachbearbeitung = std::function<std::tuple<std::u16string, std::int32_t, std::int32_t>(
      std::int32_t, std::int32_t, std::int32_t)>;
  // Eine Bewegung je Auswahl: (Anfang, Ende, Caret) -> neues Caret.
  using Mehrfachbewegung = std::function<std::int32_t(std::int32_t, std::int32_t, std::int32_t)>;
  void AddSelection(std::int32_t anker, std::int32_t caret);
  void ClearSecondaryCarets();
  bool SelectNextOccurrence();
  std::int32_t SelectAllOccurrences();
  bool WaehleWortAmCaret();
  void WaehleMehrfach(std::int32_t anker, std::int32_t caret);
  void WeitereAufheben();
  // Haupt- und weitere Auswahlen als (Anker, Caret), nach Anfang sortiert.
  std::vector<std::pair<std::int32_t, std::int32_t>> AlleAuswahlen() const;
  void Normalisiere();
  bool MehrfachErsetze(const Mehrfachbearbeitung& bearbeitung);
  void MehrfachBewege(const Mehrfachbewegung& bewegung, bool erweitern);
  // Eine Zeile hoch oder runter in UTF-16-Spalten, ohne verborgene Zeilen und gemerktes x.
  std::int32_t Senkrecht(std::int32_t stelle, std::int32_t delta) const;
  std::u16string Tabulator(std::int32_t stelle) const;
  bool KopiereMehrfach();
  bool FuegeMehrfachEin();

  // ---- Spaltenblock (CodeEditorBlock.cpp) ----
  static constexpr std::int32_t kMaxBlockSpalte = 10000;
  std::optional<CodeSpaltenauswahl> ColumnSelection() const;
  void SetzeBlock(const std::optional<CodeBlock>& block);
  std::u16string BlockText() const;
  // text(z) gilt bis zum nächsten Aufruf.
  bool BlockErsetze(const std::function<std::u16string_view(std::int32_t)>& text);
  std::int32_t SichtBreite(std::u16string_view text, std::int32_t startSpalte) const;
  bool BlockLoesche(bool rueckwaerts);
  bool BlockEinfuegen();
  bool KopiereBlock();
  std::int32_t LaengsteSichtzeile(std::int32_t erste, std::int32_t letzte) const;
  void BlockZugBeginnt(double x, double y);
  void BlockZug(double x, double y);

  // ---- Zeiger und Blinken ----
  base::Ereignis<CodeEditor&, std::int32_t> GlyphMarginClick;
  void FordereTakt();
  bool Schritt(std::int64_t jetzt);
  std::int32_t Klickzahl() const noexcept { return klicks_; }
  bool Zieht() const noexcept { return zieht_; }

  // ---- Dokument ----
  const std::shared_ptr<CodeDokument>& Document() const noexcept { return dokument_; }
  // ArgumentNullFehler „value“; dasselbe Dokument ändert nichts.
  void SetDocument(const std::shared_ptr<CodeDokument>& dokument);
  base::Ereignis<CodeEditor&> TextChanged;

  // ---- Schrift und Farben ----
  // FontFamily, wenn gesetzt; sonst die erste Monoschrift der Bibliothek; sonst deren Standard.
  std::shared_ptr<text::Schrift> CodeSchrift() const;
  // Der geteilte Vollfarbpinsel eines ARGB-Werts.
  static PinselRef Farbe(std::uint32_t argb);
  // Die Textfarbe zählt als hell: Helligkeit über 128.
  static bool IstDunkel(const PinselRef& textfarbe) noexcept;

  // ---- Teile der Vorlage ----
  const Ref<CodeAnsicht>& Ansicht() const noexcept { return ansicht_; }
  const Ref<ScrollViewer>& Bildlauf() const noexcept { return bildlauf_; }
  const Ref<CodeMinimap>& Minimap() const noexcept { return minimap_; }
  // Eine Hinweisleiste über dem Text („PART_Hinweis“), etwa warum der Text nur zum Teil und nur zum
  // Lesen offen ist; leer blendet sie aus.
  void SetzeHinweis(std::string text);
  const std::string& Hinweis() const noexcept { return hinweis_; }
  const Ref<Border>& Hinweisleiste() const noexcept { return hinweisleiste_; }
  const Ref<CodeUebersichtsleiste>& Uebersichtsleiste() const noexcept { return uebersicht_; }

  // ---- Was die Ansicht liest ----
  // Zeilenmarken (Haltepunkte, Ausführung, Aufrufer); Zeilen hinter dem Ende überspringt sie.
  std::vector<CodeZeilenmarke> Zeilenmarken;
  // Faltet den Bereich, der auf der Zeile beginnt, oder klappt ihn auf.
  void SetzeFaltung(std::int32_t zeile, bool falten);
  void ToggleAllFolds();
  void FalteAmCaret();
  // Weitere Auswahlen als (Anker, Caret).
  std::vector<std::pair<std::int32_t, std::int32_t>> WeitereAuswahlen;
  std::optional<CodeBlock> Spaltenblock;
  const std::optional<CodeBlock>& Block() const noexcept { return Spaltenblock; }
  // Faltung: die Bereiche der Sprache, ihre ersten Zeilen, die gefalteten und die verborgenen Zeilen.
  std::vector<CodeFaltbereich> Faltbereichsliste;
  std::set<std::int32_t> FaltbareZeilen;
  std::set<std::int32_t> GefalteteZeilen;
  CodeVerborgen Verborgen;
  // Bringt die Faltbereiche auf den Stand von Text und Sprache.
  void Bereiche();
  // Semantische Farbabschnitte eines Sprachdienstes für das ganze Dokument; nur auf dem Thread des
  // Editors. Sie werden sortiert, begrenzt und ausgedünnt (CodeHervorhebung::SetzeFarben).
  void SetSemanticTokens(std::span<const CodeFarbAbschnitt> farben);
  const std::vector<CodeFarbAbschnitt>& Farbabschnitte() const noexcept { return hervorhebung_.Farben(); }
  // Die Abschnitte einer Zeile (Index begrenzt), wie die Ansicht sie zeichnet.
  std::vector<CodeAbschnitt> GetLineTokens(std::int32_t zeile);
  CodeHervorhebung& Hervorhebung() noexcept { return hervorhebung_; }

  // Die Färbung einer Zeile: Anfangszustand, Farbschlüssel (leer: keiner) und Abschnitte.
  std::int32_t ZustandVor(std::int32_t zeile);
  bool Farbschluessel(std::int32_t zeile, std::u16string& schluessel) const;
  void Abschnitte(std::int32_t zeile, std::vector<CodeAbschnitt>& ziel);

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  class Taktgeber;
  class SchwebTakt;
  using Anfrage = std::shared_ptr<std::stop_source>;
  static void Einrichten();
  static void Reiche(const std::weak_ptr<Dispatcher>& ziel, std::function<void()> aktion);
  // Klassenhandler in der Reihenfolge ihrer Anmeldung; die leeren sind Plätze späterer Merkmale.
  static void HilfsTaste(VelmorObject& sender, KeyEventArgs& e);
  static void MehrfachTaste(VelmorObject& sender, KeyEventArgs& e);
  static void BlockTaste(VelmorObject& sender, KeyEventArgs& e);
  static void Befehlstaste(VelmorObject& sender, KeyEventArgs& e);
  static void TasteRunter(VelmorObject& sender, KeyEventArgs& e);
  static void Bearbeitungstaste(VelmorObject& sender, KeyEventArgs& e);
  static void MehrfachZeichen(VelmorObject& sender, TextInputEventArgs& e);
  static void Zeichen(VelmorObject& sender, TextInputEventArgs& e);
  static void Komposition(VelmorObject& sender, TextCompositionEventArgs& e);
  static void MehrfachDruck(VelmorObject& sender, PointerEventArgs& e);
  static void Gedrueckt(VelmorObject& sender, PointerEventArgs& e);
  static void Bewegt(VelmorObject& sender, PointerEventArgs& e);
  static void Schwebt(VelmorObject& sender, PointerEventArgs& e);
  static void Verlassen(VelmorObject& sender, PointerEventArgs& e);
  static void Losgelassen(VelmorObject& sender, PointerEventArgs& e);
  static void FangVerloren(VelmorObject& sender, PointerEventArgs& e);
  static void FokusGeaendert(VelmorObject& sender, RoutedEventArgs& e);

  bool Befehl(KeyEventArgs& e);
  bool Bewege(KeyEventArgs& e);
  bool Bearbeitung(KeyEventArgs& e);
  void Tippe(std::int32_t zeichen);
  void Komponiere(TextCompositionEventArgs& e);
  void Beginne();
  void UebernimmKomposition();
  void GibKompositionAuf();
  void Druck(PointerEventArgs& e);
  void Zug(PointerEventArgs& e);
  void Fokus(bool hat);
  bool Loesche(bool rueckwaerts, bool wortweise);
  bool Mehrfachtaste(KeyEventArgs& e);
  void MehrfachKlick(PointerEventArgs& e);
  bool Blocktaste(KeyEventArgs& e);
  // Die Zeichengrenze der Zeile, die der sichtbaren Spalte am nächsten liegt, nie in einem Paar.
  std::int32_t BlockGrenze(std::int32_t zeile, std::int32_t sichtSpalte) const;
  // Dasselbe in einem Gang über die Zeile (text ist Zeile(z) des Dokuments, tab wie TabSize()); sicht
  // ist danach die sichtbare Spalte der Grenze.
  std::int32_t BlockGrenze(std::u16string_view text, std::int32_t sichtSpalte, std::int32_t tab,
                           std::int32_t& sicht) const;
  void EndeMehrfachUndBlock();
  // Ein Codepunkt als eine oder zwei UTF-16-Einheiten; leer für Surrogate und Werte ausserhalb.
  static std::u16string Kodiert(std::int32_t zeichen);
  EingabeVerwaltung* Verwaltung() const;
  void FaltungGeaendert();
  void VerschiebeFaltung(const CodeAenderung& aenderung);
  // Öffnet jede Faltung, die die Zeile der Stelle verbirgt.
  void KlappeAufUm(std::int32_t stelle);
  // Übersicht und Übersichtsleiste zeigen und neu zeichnen.
  void UebersichtNeu();
  static void Leisten(CodeEditor& editor, VorlagenKontext& k, Grid& gitter);
  void LeistenAnwenden();
  std::int32_t UeberspringeVerborgenes(std::int32_t stelle, bool vorwaerts);
  void DokumentGeaendert(const CodeAenderung& aenderung);
  void SpracheGeaendert();
  void VerschiebeFarben(const CodeAenderung& aenderung);
  void AnsichtNeu();
  void Abonniere();

  // Hilfen.
  void HilfsfensterAnwenden();
  void KurzinfoAnwenden();
  bool Hilfstaste(KeyEventArgs& e);
  void NachZeichen(char16_t zeichen);
  void HilfenNachfuehren();
  void OeffneVorschlaege(bool sofortUebernehmen);
  void VorschlaegeDa(const base::Aufgabe<void>& aufgabe, const CodeVorschlagsliste& liste,
                     std::int32_t wortAnfang, const Anfrage& anfrage, bool sofortUebernehmen);
  void Filtere();
  void WaehleEintrag(std::int32_t index);
  void ListeGewaehlt(VelmorObject& sender, SelectionChangedEventArgs& e);
  bool FokusInListe(const VelmorObject* fokus) const;
  void BrichVorschlagAb();
  void SignaturenDa(const base::Aufgabe<std::optional<CodeSignaturHilfe>>& aufgabe, std::int32_t klammer,
                    const Anfrage& anfrage);
  void ZeigeHilfe();
  void ZeigeKurzinfo(const std::string& text, std::int32_t anker);
  void KurzinfoZu();
  void SchliesseKurzinfo();
  void KurzinfoDa(const base::Aufgabe<std::optional<std::string>>& aufgabe, const std::string& diagnosetext,
                  std::int32_t anker, const Anfrage& anfrage);
  void Schwebe(PointerEventArgs& e);
  bool SchwebSchritt(std::int64_t jetzt);
  bool IstWortzeichen(char16_t c) const;

  std::shared_ptr<CodeDokument> dokument_;
  CodeHervorhebung hervorhebung_;
  base::Abonnement abo_;
  Ref<CodeAnsicht> ansicht_;
  Ref<ScrollViewer> bildlauf_;
  Ref<CodeMinimap> minimap_;
  std::string hinweis_;
  Ref<Border> hinweisleiste_;
  void HinweisAnwenden();
  Ref<CodeUebersichtsleiste> uebersicht_;
  // Stand der Faltbereiche.
  std::int64_t faltVersion_ = -1;
  const ICodeSprache* faltSprache_ = nullptr;
  // Die zuletzt gelöste Codeschrift und wofür.
  mutable std::shared_ptr<text::Schrift> schrift_;
  mutable std::string schriftFamilie_;
  mutable std::int32_t schriftGewicht_ = -1;
  mutable const void* schriftBibliothek_ = nullptr;
  // Komposition.
  bool komponiert_ = false;
  std::int32_t kompAnfang_ = 0, kompLaenge_ = 0;
  std::u16string ersetzt_;
  std::int64_t kompVersion_ = 0;
  // Tasten.
  double merkX_ = NAN;
  Key akkord_ = Key::None;
  // Zeiger.
  std::int32_t klicks_ = 0;
  std::int64_t letzterDruck_ = INT64_MIN;
  graphics::Point letzteLage_;
  bool wortweise_ = false, zeilenweise_ = false;
  std::int32_t einheitAnfang_ = 0;
  bool zieht_ = false;
  std::uint32_t zugZeiger_ = 0;
  bool blockZug_ = false;
  // Für BlockErsetze wiederverwendet: die neuen Texte aller Blockzeilen hintereinander, je Zeile
  // Anfang und Ende ihres Stücks im Dokument und das Ende ihres Texts, und die Stücke.
  std::u16string blockTexte_;
  std::vector<std::int32_t> blockGrenzen_;
  std::vector<TextPuffer::Stueck> blockStuecke_;
  // Gesetzt, während mehrere Carets oder der Block die Hauptauswahl oder den Text ändern.
  bool mehrfach_ = false;
  bool blockSchritt_ = false;
  // Blinken.
  std::shared_ptr<Taktgeber> takt_;
  std::int64_t blinkAnfang_ = -1;
  // Vorschläge: alle Kandidaten der letzten Antwort mit ihren Listenobjekten und Schlüsseln in
  // Grossform, die gezeigten als Indizes in sie.
  std::vector<CodeVorschlag> kandidaten_;
  std::vector<Ref<VelmorObject>> kandidatObjekte_;
  std::vector<std::u32string> kandidatSchluessel_;
  std::vector<std::int32_t> gezeigt_;
  std::int32_t wortAnfang_ = -1;
  Anfrage vorschlagAnfrage_;
  std::int32_t anfrageWort_ = -1;
  bool waehltSelbst_ = false;
  Ref<Popup> vorschlaege_, hilfe_, kurzinfo_;
  Ref<ListBox> liste_;
  Ref<Vorschlagsliste> listenQuelle_;
  Ref<TextBlock> parameterhilfe_, kurzinfoText_;
  RoutedEventHandler<SelectionChangedEventArgs> listenHandler_;
  // Parameterhilfe.
  std::vector<CodeSignatur> signaturen_;
  std::int32_t aktivSignatur_ = 0, aktivParameter_ = 0;
  std::int32_t hilfeKlammer_ = -1;
  Anfrage hilfeAnfrage_;
  std::int32_t anfrageKlammer_ = -1;
  // Diagnosen, Kurzinfo und Schweben.
  std::vector<CodeDiagnose> diagnosen_;
  std::int32_t kurzAnker_ = -1;
  Anfrage kurzAnfrage_;
  bool schwebOffen_ = false;
  std::int32_t schwebAnker_ = -1;
  std::int64_t schwebZeit_ = -1;
  std::shared_ptr<SchwebTakt> schwebTakt_;
  std::int32_t schrittTiefe_ = 0;
  // Such- und Sprungleiste aus der Vorlage.
  Ref<CodeSuchleiste> suchleiste_;
  Ref<CodeZeilensprung> zeilensprung_;
  // Die UTF-8-Form des Texts für reguläre Ausdrücke und die Treffer der letzten Zählung, je Stand.
  std::shared_ptr<CodeSuchtext> suchtext_;
  std::vector<CodeTreffer> gezaehlt_;
  std::tuple<const void*, std::int64_t, std::string, CodeSuchOptionen, std::pair<std::int32_t, std::int32_t>>
      gezaehltFuer_;
  bool gezaehltGueltig_ = false;
  const std::vector<CodeTreffer>& Gezaehlt();
  CodeSuchtext& Suchtext();
};

template <class T>
void CodeEditor::Nachher(const base::Aufgabe<T>& aufgabe,
                         std::type_identity_t<std::function<void(const base::Aufgabe<T>&)>> aktion) {
  std::weak_ptr<Dispatcher> ziel = Dispatcher::Aktuell();
  if (ziel.expired())
    return;
  // Die Fortsetzung läuft im Pool und reicht die Aktion nur weiter: so läuft nie fremder Code auf
  // dem Stapel dessen, der die Aufgabe abschliesst.
  (void)aufgabe.Danach(base::IAusfuehrer::Standard(),
                       [ziel = std::move(ziel), aktion = std::move(aktion)](const base::Aufgabe<T>& fertig) {
                         Reiche(ziel, [aktion, fertig] { aktion(fertig); });
                       });
}

extern template class VelmorProperty<CodeSpracheRef>;
extern template class Wertspeicher<CodeSpracheRef>;
extern template class VelmorProperty<CodeVorschlaegeRef>;
extern template class Wertspeicher<CodeVorschlaegeRef>;
extern template class VelmorProperty<CodeParameterhilfeRef>;
extern template class Wertspeicher<CodeParameterhilfeRef>;
extern template class VelmorProperty<CodeKurzinfoRef>;
extern template class Wertspeicher<CodeKurzinfoRef>;
extern template class VelmorProperty<CodeSuchbereichWert>;
extern template class Wertspeicher<CodeSuchbereichWert>;

}  // namespace velmor::ui
