// Diagnosen des Editors und die Kurzinfo: die geklemmte und sortierte Liste, ihr Nachführen bei
// Änderungen, der Sprung mit F8, der Text der Kurzinfo aus Meldungen und Schwebetext und das
// Schweben mit seiner Verzögerung auf den Bildtakten.

#include <algorithm>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Popup.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

namespace {

bool NurLeerraum(std::string_view text) {
  const std::u16string t = base::Utf8ZuUtf16(text);
  for (const char16_t c : t)
    if (!base::IstLeerraum(c))
      return false;
  return true;
}

// Höchstens kMaxKurzinfo UTF-16-Einheiten, ohne ein Ersatzpaar zu trennen.
std::string Gekuerzt(const std::string& text) {
  if (text.size() <= static_cast<std::size_t>(CodeEditor::kMaxKurzinfo))
    return text;
  std::u16string t = base::Utf8ZuUtf16(text);
  std::size_t n = static_cast<std::size_t>(CodeEditor::kMaxKurzinfo);
  if (t.size() <= n)
    return text;
  if (t[n - 1] >= 0xD800 && t[n - 1] < 0xDC00)
    --n;
  t.resize(n);
  return base::Utf16ZuUtf8(t);
}

}  // namespace

// Der Teilnehmer am Bildtakt, der die Schwebezeit misst.
class CodeEditor::SchwebTakt final : public ITaktTeilnehmer {
 public:
  explicit SchwebTakt(Schwach<CodeEditor> editor) : editor_(std::move(editor)) {}
  bool Takt(std::int64_t zeit) override {
    const Ref<CodeEditor> e = editor_.lock();
    return e && e->SchwebSchritt(zeit);
  }

 private:
  Schwach<CodeEditor> editor_;
};

// ---- Teile der Vorlage ----

void CodeEditor::Kurzinfo(VorlagenKontext& k, std::vector<Ref<UIElement>>& ziel) {
  auto text = k.Teil("PART_KurzinfoText", Neu<TextBlock>());
  text->SetMargin(Thickness{6, 3, 6, 3});
  text->SetValue(FrameworkElement::MaxWidthProperty, 600.0);
  text->SetTextWrapping(TextWrapping::Wrap);
  auto rahmen = Neu<Border>();
  rahmen->SetBorderThickness(Thickness{1, 1, 1, 1});
  auto pinsel = [](Control& c, const RessourcenSchluessel<PinselRef>* schluessel) {
    PinselRef p;
    try {
      c.TryFindResource(schluessel, p);
    } catch (const UmwandlungsFehler&) {
    }
    return p;
  };
  k.Binde<PinselRef>(
      rahmen, Border::BackgroundProperty,
      [pinsel](Control& c) { return pinsel(c, CodeThemaSchluessel::Hilfsflaeche); }, nullptr);
  k.Binde<PinselRef>(
      rahmen, Border::BorderBrushProperty,
      [pinsel](Control& c) { return pinsel(c, CodeThemaSchluessel::Hilfsrand); }, nullptr);
  Schrift(k, rahmen);
  rahmen->SetChild(text);
  rahmen->SetValue(UIElement::IsHitTestVisibleProperty, false);
  auto popup = k.Teil("PART_Kurzinfo", Neu<Popup>());
  popup->SetPlacement(PlacementMode::Absolute);
  popup->SetStaysOpen(true);
  popup->SetValue(UIElement::IsHitTestVisibleProperty, false);
  popup->SetChild(rahmen);
  ziel.push_back(popup);
}

void CodeEditor::KurzinfoAnwenden() {
  SchliesseKurzinfo();
  kurzinfo_ = GetTemplateChild<Popup>("PART_Kurzinfo");
  kurzinfoText_ = GetTemplateChild<TextBlock>("PART_KurzinfoText");
}

// ---- Diagnosen ----

void CodeEditor::SetDiagnostics(std::span<const CodeDiagnose> diagnosen) {
  PruefeZugriff();
  diagnosen_.clear();
  const std::int32_t laenge = dokument_->Puffer().Laenge();
  for (const CodeDiagnose& d : diagnosen) {
    if (static_cast<std::int32_t>(diagnosen_.size()) >= kMaxDiagnosen)
      break;
    const std::int32_t anfang = std::clamp(d.Anfang, 0, laenge);
    const std::int64_t ende64 = std::int64_t(d.Anfang) + std::max(d.Laenge, 0);
    const auto ende = static_cast<std::int32_t>(std::clamp<std::int64_t>(ende64, anfang, laenge));
    diagnosen_.push_back({anfang, ende - anfang, d.Schwere, d.Meldung});
  }
  std::stable_sort(diagnosen_.begin(), diagnosen_.end(),
                   [](const CodeDiagnose& a, const CodeDiagnose& b) { return a.Anfang < b.Anfang; });
  SchliesseKurzinfo();
  if (ansicht_)
    ansicht_->InvalidateVisual();
  UebersichtNeu();
}

std::vector<CodeDiagnose> CodeEditor::GetDiagnosticsAt(std::int32_t stelle) const {
  std::vector<CodeDiagnose> aus;
  for (const CodeDiagnose& d : diagnosen_) {
    if (d.Anfang > stelle)
      break;
    if ((d.Anfang <= stelle && std::int64_t(stelle) < std::int64_t(d.Anfang) + d.Laenge) ||
        (d.Laenge == 0 && d.Anfang == stelle))
      aus.push_back(d);
  }
  return aus;
}

void CodeEditor::VerschiebeDiagnosen(const CodeAenderung& aenderung) {
  if (diagnosen_.empty())
    return;
  const std::int64_t a = aenderung.Von, r = aenderung.AltLaenge, i = aenderung.NeuLaenge;
  const std::int64_t delta = i - r;
  for (CodeDiagnose& d : diagnosen_) {
    const std::int64_t s = d.Anfang, e = s + d.Laenge;
    if (e < a || (e == a && d.Laenge > 0))
      continue;
    const std::int64_t neuAnfang = s < a ? s : s < a + r ? a : s + delta;
    const std::int64_t neuEnde = e < a + r ? a + i : e + delta;
    d.Anfang = static_cast<std::int32_t>(neuAnfang);
    d.Laenge = static_cast<std::int32_t>(std::max<std::int64_t>(0, neuEnde - neuAnfang));
  }
  SchliesseKurzinfo();
}

bool CodeEditor::GoToNextDiagnostic(bool rueckwaerts) {
  PruefeZugriff();
  if (diagnosen_.empty())
    return false;
  const std::int32_t bezug = dokument_->Puffer().AuswahlAnfang();
  const CodeDiagnose* ziel = nullptr;
  if (rueckwaerts) {
    for (const CodeDiagnose& d : diagnosen_)
      if (d.Anfang < bezug)
        ziel = &d;
    if (!ziel)
      ziel = &diagnosen_.back();
  } else {
    for (const CodeDiagnose& d : diagnosen_)
      if (d.Anfang > bezug) {
        ziel = &d;
        break;
      }
    if (!ziel)
      ziel = &diagnosen_.front();
  }
  const CodeDiagnose d = *ziel;
  Waehle(d.Anfang, d.Anfang + d.Laenge, true);
  ShowQuickInfo(d.Anfang);
  return true;
}

// ---- Kurzinfo ----

bool CodeEditor::IsQuickInfoOpen() const {
  return kurzinfo_ && kurzinfo_->IsOpen();
}

void CodeEditor::ShowQuickInfo(std::int32_t stelle) {
  PruefeZugriff();
  if (Anfrage a = std::move(kurzAnfrage_))
    a->request_stop();
  kurzAnfrage_.reset();
  const std::vector<CodeDiagnose> treffer = GetDiagnosticsAt(stelle);
  if (!kurzinfo_ || !kurzinfoText_) {
    schwebOffen_ = false;
    KurzinfoZu();
    return;
  }
  std::vector<const CodeDiagnose*> folge;
  for (const CodeDiagnose& d : treffer)
    folge.push_back(&d);
  std::stable_sort(folge.begin(), folge.end(),
                   [](const CodeDiagnose* a, const CodeDiagnose* b) { return a->Schwere > b->Schwere; });
  std::string diagnosetext;
  for (std::size_t i = 0; i < folge.size(); ++i) {
    if (i > 0)
      diagnosetext += '\n';
    diagnosetext += folge[i]->Meldung;
  }
  const std::int32_t geklemmt = std::clamp(stelle, 0, dokument_->Puffer().Laenge());
  const std::int32_t anker = treffer.empty() ? geklemmt : treffer.front().Anfang;
  if (!treffer.empty())
    ZeigeKurzinfo(diagnosetext, anker);
  else
    KurzinfoZu();
  const CodeKurzinfoRef anbieter = QuickInfoProvider();
  if (!anbieter)
    return;
  auto anfrage = std::make_shared<std::stop_source>();
  base::Aufgabe<std::optional<std::string>> aufgabe;
  try {
    aufgabe = anbieter->KurzinfoAsync(dokument_, geklemmt, anfrage->get_token());
  } catch (...) {
    if (Anwendung::MeldeAusnahme(std::current_exception()))
      return;
    throw;
  }
  kurzAnfrage_ = anfrage;
  if (!aufgabe.IstGueltig() || aufgabe.IstFertig()) {
    KurzinfoDa(aufgabe, diagnosetext, anker, anfrage);
    return;
  }
  Schwach<CodeEditor> selbst = std::static_pointer_cast<CodeEditor>(shared_from_this());
  Nachher(aufgabe,
          [selbst, diagnosetext, anker, anfrage](const base::Aufgabe<std::optional<std::string>>& fertig) {
            if (Ref<CodeEditor> e = selbst.lock())
              e->KurzinfoDa(fertig, diagnosetext, anker, anfrage);
          });
}

void CodeEditor::KurzinfoDa(const base::Aufgabe<std::optional<std::string>>& aufgabe,
                            const std::string& diagnosetext, std::int32_t anker, const Anfrage& anfrage) {
  if (!anfrage || anfrage != kurzAnfrage_)
    return;
  kurzAnfrage_.reset();
  if (!aufgabe.IstGueltig())
    return;
  if (aufgabe.IstFehlgeschlagen()) {
    Anwendung::MeldeAusnahme(aufgabe.Fehler());
    return;
  }
  if (!aufgabe.IstErfolgreich())
    return;
  const std::optional<std::string>& text = aufgabe.Ergebnis();
  if (!text || NurLeerraum(*text))
    return;
  const std::string schwebetext = Gekuerzt(*text);
  ZeigeKurzinfo(diagnosetext.empty() ? schwebetext : diagnosetext + "\n―――\n" + schwebetext, anker);
}

void CodeEditor::ZeigeKurzinfo(const std::string& text, std::int32_t anker) {
  if (!kurzinfo_ || !kurzinfoText_)
    return;
  kurzinfoText_->SetText(text);
  kurzAnker_ = anker;
  if (!kurzinfo_->IsOpen())
    kurzinfo_->SetIsOpen(true);
  Positioniere(*kurzinfo_, anker, false);
}

void CodeEditor::KurzinfoZu() {
  if (kurzinfo_ && kurzinfo_->IsOpen())
    kurzinfo_->SetIsOpen(false);
  kurzAnker_ = -1;
}

void CodeEditor::SchliesseKurzinfo() {
  schwebOffen_ = false;
  if (Anfrage a = std::move(kurzAnfrage_))
    a->request_stop();
  kurzAnfrage_.reset();
  KurzinfoZu();
}

// ---- Schweben ----

void CodeEditor::Schwebt(VelmorObject& sender, PointerEventArgs& e) {
  static_cast<CodeEditor&>(sender).Schwebe(e);
}

void CodeEditor::Verlassen(VelmorObject& sender, PointerEventArgs&) {
  auto& editor = static_cast<CodeEditor&>(sender);
  editor.schwebAnker_ = -1;
  if (editor.schwebOffen_)
    editor.SchliesseKurzinfo();
}

void CodeEditor::Schwebe(PointerEventArgs& e) {
  if (zieht_ || !ansicht_ || (diagnosen_.empty() && !QuickInfoProvider()))
    return;
  const graphics::Point lage = e.PositionIn(ansicht_.get());
  const auto [stelle, imRand] = ansicht_->IndexBei(lage.X, lage.Y);
  std::int32_t anker = -1;
  if (!imRand) {
    const std::vector<CodeDiagnose> treffer = GetDiagnosticsAt(stelle);
    const std::u16string_view text = dokument_->Puffer().Text();
    if (!treffer.empty())
      anker = treffer.front().Anfang;
    else if (QuickInfoProvider() && stelle >= 0 && stelle < static_cast<std::int32_t>(text.size()) &&
             IstWortzeichen(text[static_cast<std::size_t>(stelle)]))
      anker = WortAnfang(stelle + 1);
  }
  if (anker == schwebAnker_)
    return;
  schwebAnker_ = anker;
  if (schwebOffen_ && kurzAnker_ != anker)
    SchliesseKurzinfo();
  if (anker < 0)
    return;
  schwebZeit_ = -1;
  if (!schwebTakt_)
    schwebTakt_ = std::make_shared<SchwebTakt>(std::static_pointer_cast<CodeEditor>(shared_from_this()));
  if (EingabeVerwaltung* v = Verwaltung())
    v->MeldeAnimation(schwebTakt_);
}

bool CodeEditor::SchwebSchritt(std::int64_t jetzt) {
  if (schwebAnker_ < 0)
    return false;
  if (schwebZeit_ < 0) {
    schwebZeit_ = jetzt;
    return true;
  }
  if (jetzt - schwebZeit_ < kSchwebzeit)
    return true;
  ShowQuickInfo(schwebAnker_);
  schwebOffen_ = IsQuickInfoOpen() || kurzAnfrage_ != nullptr;
  return false;
}

}  // namespace velmor::ui
