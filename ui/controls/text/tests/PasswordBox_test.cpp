// Das Kennwortfeld: kein Schritt im Protokoll (auch nicht mit gesetztem UndoLimit), kein Kopieren
// und keine Eingabemethode, die Maske, Wortschritte bis zum Rand, der gemeldete Zustand und
// genullter Speicher bei jeder Freigabe.

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/controls/text/tests/Textfeld.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui {
namespace {

using test::Feldbaum;
using test::Inhalt;
using test::U;

// One long walk through a single box: the contents left by one step are the starting point of the
// next, so steps cannot be reordered or removed on their own.
TEST(PasswordBox, ProtokolliertNichtsUndGibtNichtsHeraus) {
  HeadlessHost host;
  FensterOptionen o{std::nullopt, 400, 300, true};
  auto fenster = host.ErzeugeHeadlessFenster(&o);
  Feldbaum f;
  auto p = f.Lege<PasswordBox>();
  int geaendert = 0;
  p->AddHandler(PasswordBox::PasswordChangedEvent,
                RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) { ++geaendert; }));
  // The headless window serves as the clipboard, so its text can be read directly. The known text
  // set here would reveal any write.
  f.F.Eingabe().Zwischenablage = fenster;
  fenster->Ablagetext = "vorher";
  f.Fokus(*p);
  EXPECT_EQ(p->Puffer().RueckgaengigGrenze(), 0) << "schon nach dem Bau";

  f.Tippe("geheim");
  EXPECT_EQ(Inhalt(*p), "geheim");
  EXPECT_EQ(geaendert, 6);
  EXPECT_EQ(p->Puffer().SchrittAnzahl(), 0);
  EXPECT_EQ(p->Puffer().VorratLaenge(), 0);
  // The property can be set, but the limit that the buffer applies must stay at 0.
  p->SetUndoLimit(50);
  EXPECT_EQ(p->Puffer().RueckgaengigGrenze(), 0);
  f.Tippe("x");
  // The keys count as handled even though they do nothing here, and the same holds for copy and
  // cut below.
  EXPECT_TRUE(f.Taste(Key::Z, ModifierKeys::Control));
  EXPECT_EQ(Inhalt(*p), "geheimx");
  EXPECT_EQ(p->Puffer().VorratLaenge(), 0);

  // Kopieren und Ausschneiden scheitern, die Ablage bleibt.
  p->SelectAll();
  EXPECT_FALSE(p->Copy());
  EXPECT_FALSE(p->Cut());
  EXPECT_TRUE(f.Taste(Key::C, ModifierKeys::Control));
  EXPECT_TRUE(f.Taste(Key::X, ModifierKeys::Control));
  EXPECT_EQ(fenster->Ablagetext, "vorher");
  EXPECT_EQ(Inhalt(*p), "geheimx");
  // Einfügen geht.
  EXPECT_TRUE(p->Paste());
  // The selection from SelectAll is still in place after the refused cut, so pasting replaces the
  // whole text instead of adding to it.
  EXPECT_EQ(Inhalt(*p), "vorher");

  // Kompositionen bleiben draussen: keine Vorschau; eine unbehandelte Übergabe tippt die
  // Eingabeverwaltung Zeichen für Zeichen.
  f.Komposition(EingabeArt::KompositionBeginn, "");
  f.Komposition(EingabeArt::KompositionAenderung, "ime");
  EXPECT_FALSE(p->KompositionLaeuft());
  EXPECT_EQ(Inhalt(*p), "vorher");
  f.Komposition(EingabeArt::KompositionEnde, "ime");
  EXPECT_EQ(Inhalt(*p), "vorherime");
  EXPECT_EQ(p->Puffer().VorratLaenge(), 0);

  // Der Host erfährt: Kennwortfeld, keine Eingabemethode.
  const TexteingabeZustand& z = f.F.Eingabe().Texteingabe();
  EXPECT_TRUE(z.Aktiv);
  EXPECT_TRUE(z.Kennwort);
  EXPECT_FALSE(z.ImeErlaubt);
  EXPECT_EQ(z.ToString().find("vorher"), std::string::npos);
  EXPECT_EQ(p->ToString().find("vorher"), std::string::npos);

  // Ohne Wortgrenzen gehen Wortschritte bis zum Rand.
  p->SetPassword("ab cd ef");
  // Position 4 lies between c and d. Stopping at word boundaries would lead to 3, and going to 0
  // would not betray where the words begin.
  p->Select(4, 0);
  f.Taste(Key::Left, ModifierKeys::Control);
  EXPECT_EQ(p->CaretIndex(), 0);
  f.Taste(Key::Right, ModifierKeys::Control);
  EXPECT_EQ(p->CaretIndex(), 8);
  p->Select(4, 0);
  // Removes the four characters "ab c" before the caret, which then stands at 0, so the deletion
  // to the right takes the rest.
  f.Taste(Key::Back, ModifierKeys::Control);
  EXPECT_EQ(Inhalt(*p), "d ef");
  f.Taste(Key::Delete, ModifierKeys::Control);
  EXPECT_EQ(Inhalt(*p), "");
  // Doppel- und Dreifachklick wählen alles.
  p->SetPassword("ab cd");
  f.Ordne();
  const auto stelle = Feldbaum::Stelle(*p, 4);
  // Two clicks on the same spot, 100 apart in time, form a double click. The five selected
  // characters include the space, so the selection gives no word boundary away.
  f.Klick(stelle.X, stelle.Y, 1000);
  f.Klick(stelle.X, stelle.Y, 1100);
  EXPECT_EQ(p->SelectionStart(), 0);
  EXPECT_EQ(p->SelectionLength(), 5);
}

TEST(PasswordBox, MaskeUndSetzer) {
  Feldbaum f;
  auto p = f.Lege<PasswordBox>();
  int geaendert = 0;
  p->AddHandler(PasswordBox::PasswordChangedEvent,
                RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) { ++geaendert; }));
  p->SetPassword("abc");
  EXPECT_EQ(geaendert, 1);
  const auto maske = p->AnzeigeText();
  EXPECT_EQ(*maske, u"\u25CF\u25CF\u25CF");
  // Compares the pointers, not the texts: the mask must not be built again on each request.
  EXPECT_EQ(p->AnzeigeText(), maske) << "dasselbe Objekt, solange nichts sich ändert";
  p->SetPasswordChar(u'*');
  EXPECT_EQ(*p->AnzeigeText(), u"***");
  // U+1F600 takes two UTF-16 units, so together with the a there are three mask characters. The
  // change count of 2 below shows that setting the mask character raises no password event.
  p->SetPassword("a\xF0\x9F\x98\x80");
  EXPECT_EQ(*p->AnzeigeText(), u"***") << "ein Zeichen jenseits von U+FFFF zeigt zwei";
  EXPECT_EQ(geaendert, 2);
  // 0xFF cannot occur in UTF-8 and arrives as the replacement character instead of causing an
  // error.
  p->SetPassword("a\xFF");
  EXPECT_EQ(p->Puffer().Text(), u"a\uFFFD");
  EXPECT_EQ(AutomationRolle::Kennwortfeld, p->AutomationDaten().Rolle());
  // Control characters and single surrogates are refused, and the mask character set before must
  // survive each attempt.
  for (char16_t falsch : {u'\t', u'\0', u'\x7F', u'\x85', u'\xD800', u'\xDFFF'}) {
    SCOPED_TRACE(static_cast<int>(falsch));
    EXPECT_ANY_THROW(p->SetPasswordChar(falsch));
    EXPECT_EQ(p->PasswordChar(), u'*');
  }
}

TEST(PasswordBox, FreigegebenerSpeicherIstGenullt) {
  // Static, so that the probe can count without capturing anything. The reset below keeps repeated
  // runs in one process independent.
  static int freigaben = 0, schmutzig = 0;
  freigaben = schmutzig = 0;
  // Called with the memory about to be released. A single unit other than zero marks the whole
  // block as dirty.
  TextPuffer::Freigabeprobe = [](const char16_t* d, std::size_t n) {
    ++freigaben;
    schmutzig += !std::all_of(d, d + n, [](char16_t c) { return c == 0; });
  };
  {
    // The box lives in an inner block so that its final release happens while the probe is still
    // attached.
    Feldbaum f;
    auto p = f.Lege<PasswordBox>();
    f.Fokus(*p);
    p->SetPassword("kurz");
    p->SetPassword(std::string(300, 's'));  // lässt den Speicher wachsen
    f.Tippe("mehr");
    f.Taste(Key::Back, ModifierKeys::Control);
    p->SetPassword("neu");
  }
  TextPuffer::Freigabeprobe = nullptr;
  // A lower bound only, since how often memory is exchanged depends on growth. Without it the
  // check for dirty blocks could pass with no release at all.
  EXPECT_GE(freigaben, 3) << "Setzer, Wachsen, Abbau";
  EXPECT_EQ(schmutzig, 0);
}

}  // namespace
}  // namespace velmor::ui
