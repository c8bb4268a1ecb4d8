// Die Inline-Sammlung: jeder Fehler beim Einfügen lässt sie, wie sie war; die Tiefe gilt für
// Ketten, die im Block gebaut werden, ebenso wie für losgelöst gebaute; was Inlines zum Text
// beitragen und wie ihre Werte entlang der Kette gelesen werden.

#include "ui/controls/text/Inline.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "base/Fehler.h"
#include "ui/controls/text/TextBlock.h"

namespace velmor::ui {
namespace {

// Run hiesse im Testrumpf die Methode von testing::Test.
using Lauf = ::velmor::ui::Run;

std::vector<Ref<Inline>> Inhalt(const InlineCollection& c) {
  return {c.begin(), c.end()};
}

// Eine Kette aus n Spans; der innerste ist der letzte.
std::vector<Ref<Span>> Kette(int n) {
  std::vector<Ref<Span>> spans;
  for (int i = 0; i < n; ++i) {
    auto s = Neu<Span>();
    if (!spans.empty())
      spans.back()->Inlines().Add(s);
    spans.push_back(s);
  }
  return spans;
}

TEST(InlineCollection, EinfuegefehlerLassenDieSammlungUnveraendert) {
  auto block = Neu<TextBlock>();
  auto aussen = Neu<Span>();
  auto innen = Neu<Span>();
  auto drin = Neu<Lauf>("drin");
  block->Inlines().Add(aussen);
  aussen->Inlines().Add(innen);
  innen->Inlines().Add(drin);
  auto fremd = Neu<TextBlock>();
  Ref<Lauf> andererThread;
  std::thread([&] { andererThread = Neu<Lauf>("fremd"); }).join();

  struct Fall {
    const char* Name;
    InlineCollection* Ziel;
    std::int32_t Index;
    Ref<Inline> Element;
    std::string Art;
    std::string Meldung;
  };
  const Fall faelle[] = {
      {"null", &block->Inlines(), 0, nullptr, "ArgumentNullFehler", "inline"},
      {"Index zu gross", &block->Inlines(), 2, Neu<Lauf>("x"), "ArgumentBereichFehler", "index"},
      {"Index negativ", &block->Inlines(), -1, Neu<Lauf>("x"), "ArgumentBereichFehler", "index"},
      {"fremder Thread", &block->Inlines(), 0, andererThread, "UngueltigeOperationFehler",
       "Dieses Objekt gehört"},
      {"schon drin", &fremd->Inlines(), 0, drin, "UngueltigeOperationFehler",
       "Das Inline steckt schon in einer Sammlung."},
  };
  const auto pruefe = [&](const char* name, InlineCollection& ziel, std::int32_t index,
                          const Ref<Inline>& inl, std::string_view art, std::string_view meldung) {
    SCOPED_TRACE(name);
    const auto vorher = Inhalt(ziel);
    const auto eltern = inl ? inl->Eltern() : nullptr;
    const auto version = block->Inhaltsversion();
    try {
      ziel.Insert(index, inl);
      ADD_FAILURE() << "kein Fehler";
    } catch (const base::Fehler& e) {
      EXPECT_EQ(e.TypName(), art);
      if (const auto* a = dynamic_cast<const base::ArgumentFehler*>(&e))
        EXPECT_EQ(a->Parameter(), meldung);
      else
        EXPECT_EQ(std::string(e.what()).substr(0, meldung.size()), meldung);
    }
    EXPECT_EQ(Inhalt(ziel), vorher);
    if (inl) {
      EXPECT_EQ(inl->Eltern(), eltern);
    }
    EXPECT_EQ(block->Inhaltsversion(), version);
  };
  for (const auto& f : faelle)
    pruefe(f.Name, *f.Ziel, f.Index, f.Element, f.Art, f.Meldung);
  const std::string kreis = "Ein Span kann nicht sich selbst oder einen Vorfahren enthalten.";
  // Ein Span in sich selbst, in einen Nachfahren, und ein losgelöster Span, der seinen Vorfahren
  // enthalten soll.
  auto los = Kette(3);
  pruefe("in sich selbst", los[0]->Inlines(), 0, los[0], "UngueltigeOperationFehler", kreis);
  pruefe("in den Nachfahren", los[2]->Inlines(), 0, los[0], "UngueltigeOperationFehler", kreis);
  pruefe("Block-Span in Nachfahren", innen->Inlines(), 0, aussen, "UngueltigeOperationFehler",
         "Das Inline steckt schon in einer Sammlung.");

  // Nach Clear ist der Lauf frei für eine andere Sammlung; Index gleich Anzahl hängt an.
  innen->Inlines().Clear();
  EXPECT_EQ(drin->Eltern(), nullptr);
  fremd->Inlines().Add(Neu<Lauf>("a"));
  fremd->Inlines().Insert(1, drin);
  EXPECT_EQ(fremd->Inlines()[1], drin);
  EXPECT_EQ(drin->Wurzel(), fremd);
}

// Die Tiefe, beide Wege gebaut: im Block passt eine Kette bis zur Grenze, eine Ebene mehr nicht.
// Losgelöst gebaut, muss dieselbe Kette mit ihrem Lauf ebenso abgewiesen werden, sonst läge der
// Lauf 65 Schritte tief, jenseits der Wurzelsuche, und der Block sähe seine Änderungen nie.
TEST(InlineCollection, TiefeBeideWegeGebaut) {
  const std::string zuTief = "Die Inlines wären tiefer als 64 Ebenen verschachtelt.";
  {
    auto block = Neu<TextBlock>();
    InlineCollection* ziel = &block->Inlines();
    std::vector<Ref<Span>> kette;
    for (int i = 0; i < 63; ++i) {
      auto s = Neu<Span>();
      ziel->Add(s);
      kette.push_back(s);
      ziel = &s->Inlines();
    }
    auto run = Neu<Lauf>("tief");
    ziel->Add(run);  // 64 Schritte unter dem Block
    EXPECT_EQ(run->Wurzel(), block);
    const auto version = block->Inhaltsversion();
    run->SetText("geändert");
    EXPECT_GT(block->Inhaltsversion(), version);
    EXPECT_EQ(block->Inhalt(), "geändert");
    auto noch = Neu<Span>();
    ziel->Add(noch);  // ein leerer Span passt noch
    try {
      noch->Inlines().Add(Neu<Lauf>("zu tief"));
      ADD_FAILURE();
    } catch (const base::UngueltigeOperationFehler& e) {
      EXPECT_EQ(e.what(), zuTief);
    }
    EXPECT_EQ(noch->Inlines().Count(), 0);
  }
  for (int spans : {63, 64}) {
    SCOPED_TRACE(spans);
    auto kette = Kette(spans);
    auto run = Neu<Lauf>("unten");
    kette.back()->Inlines().Add(run);
    auto block = Neu<TextBlock>();
    if (spans == 63) {
      block->Inlines().Add(kette.front());
      EXPECT_EQ(run->Wurzel(), block);
      continue;
    }
    try {
      block->Inlines().Add(kette.front());
      ADD_FAILURE() << "die Kette wäre 65 Schritte tief";
    } catch (const base::UngueltigeOperationFehler& e) {
      EXPECT_EQ(e.what(), zuTief);
    }
    EXPECT_EQ(block->Inlines().Count(), 0);
    EXPECT_EQ(kette.front()->Eltern(), nullptr);
  }
}

TEST(Inline, BeitraegeZumText) {
  auto block = Neu<TextBlock>();
  auto fett = Neu<Bold>();
  fett->Inlines().Add(Neu<Lauf>("fett"));
  auto behaelter = Neu<InlineUIContainer>();
  block->Inlines().Add(Neu<Lauf>("a"));
  block->Inlines().Add(Neu<LineBreak>());
  block->Inlines().Add(fett);
  block->Inlines().Add(Neu<Span>());
  block->Inlines().Add(behaelter);
  block->Inlines().Add(Neu<Lauf>("ü😀"));
  std::u16string text;
  std::vector<Laufeintrag> laeufe;
  std::int32_t zaehler = 0;
  block->Inlines().Sammle(text, laeufe, zaehler);
  EXPECT_EQ(text, u"a\nfett\uFFFCü😀");
  ASSERT_EQ(laeufe.size(), 5u);
  const std::pair<int, int> soll[] = {{0, 1}, {1, 1}, {2, 4}, {6, 1}, {7, 3}};
  for (std::size_t i = 0; i < laeufe.size(); ++i)
    EXPECT_EQ((std::pair<int, int>{laeufe[i].Start, laeufe[i].Laenge}), soll[i]) << i;
  EXPECT_EQ(zaehler, 7);
  EXPECT_EQ(block->Inhalt(), "a\nfett\xEF\xBF\xBCü😀");

  // Bold, Italic und Underline setzen ihren Wert lokal; lokal zurückgesetzt gilt der neue.
  const auto* lauf = fett->Inlines()[0].get();
  EXPECT_EQ(TextBlock::Wert(*block, lauf, TextElement::FontWeightProperty), 700);
  TextElement::SetFontWeight(*fett, 400);
  EXPECT_EQ(TextBlock::Wert(*block, lauf, TextElement::FontWeightProperty), 400);
  EXPECT_EQ(Neu<Italic>()->GetValue(TextElement::FontStyleProperty), FontStyle::Italic);
  EXPECT_EQ(Neu<Underline>()->TextDecorations(), TextDecorations::Underline);
  EXPECT_THROW(Neu<Lauf>()->SetTextDecorations(static_cast<TextDecorations>(8)), base::ArgumentFehler);
  EXPECT_THROW(Neu<Lauf>()->SetBaselineAlignment(static_cast<BaselineAlignment>(3)), base::ArgumentFehler);
  // Ohne lokalen Wert in der Kette gilt der des Blocks.
  TextElement::SetFontSize(*block, 31);
  EXPECT_EQ(TextBlock::Wert(*block, lauf, TextElement::FontSizeProperty), 31);
}

TEST(Inline, UeberHunderttausendInlinesWerdenAbgeschnitten) {
  auto block = Neu<TextBlock>();
  for (int i = 0; i < Inline::kMaxInlines + 5; ++i)
    block->Inlines().Add(Neu<Lauf>("a"));
  EXPECT_EQ(block->Inhalt().size(), std::size_t(Inline::kMaxInlines));
}

}  // namespace
}  // namespace velmor::ui
