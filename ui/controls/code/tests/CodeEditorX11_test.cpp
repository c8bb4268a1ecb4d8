// Der Editor in einem echten Fenster des Linux-Hosts auf einem eigenen Xvfb unter openbox, mit
// deutscher Tastaturbelegung: xdotool tippt über XTEST, das Zirkumflex als tote Taste setzt die
// Eingabemethode des Servers mit dem folgenden Buchstaben zusammen. Kopieren und Einfügen gehen
// über die CLIPBOARD-Auswahl gegen xclip als fremdes Programm.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>

#include "base/Utf.h"
#include "ui/controls/code/tests/Codefenster.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/hosts/linux/host/tests/X11Schreibtisch.h"
#include "ui/hosts/linux/x11/X11Fenster.h"

namespace velmor::ui::test {
namespace {

// Liest die CLIPBOARD-Auswahl mit xclip in einem eigenen Thread: gehört sie dem Fenster, muss sein
// Dispatcher weiterlaufen, um sie auszuliefern. Passt das Gelesene nicht, wird neu gelesen.
class Ablageleser {
 public:
  ~Ablageleser() {
    if (lauf_.valid())
      lauf_.wait();
  }
  bool Ist(const std::string& soll) {
    if (!lauf_.valid())
      Starte();
    if (lauf_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      return false;
    zuletzt_ = lauf_.get();
    if (zuletzt_ == soll)
      return true;
    Starte();
    return false;
  }
  const std::string& Zuletzt() const noexcept { return zuletzt_; }

 private:
  void Starte() {
    lauf_ = std::async(std::launch::async, [] { return Lauf("timeout 5 xclip -o -selection clipboard"); });
  }
  std::future<std::string> lauf_;
  std::string zuletzt_;
};

TEST(CodeEditorX11, DeutscheBelegungToteTasteUndAblageGegenXclip) {
  X11Schreibtisch schreibtisch({"xdotool", "xclip", "setxkbmap", "timeout"});
  if (!schreibtisch.Bereit())
    GTEST_SKIP() << schreibtisch.Fehlt();
  // Die Eingabemethode des Servers setzt tote Tasten nur in einer UTF-8-Umgebung zusammen.
  unsetenv("LC_ALL");
  setenv("LC_CTYPE", "C.UTF-8", 1);
  Lauf("setxkbmap de");
  ASSERT_NE(Lauf("setxkbmap -query").find("de"), std::string::npos);

  LinuxHost host({}, schreibtisch.Umgebung());
  Ablauf ablauf;
  Ablageleser leser;
  Ref<Window> fenster;
  Ref<CodeEditor> editor;
  const auto text = [&] { return editor->Document()->Text(); };
  const auto xdotool = [](const std::string& was) { Lauf("xdotool " + was); };

  host.Starte([&] {
    fenster = Neu<Window>();
    fenster->SetTitle("Velmor Code");
    fenster->SetWidth(400);
    fenster->SetHeight(200);
    editor = Neu<CodeEditor>();
    TextElement::SetSchriftbibliothek(*editor, Codebibliothek(false));
    TextElement::SetFontFamily(*editor, "DejaVu Sans Mono");
    TextElement::SetFontSize(*editor, 14);
    fenster->SetContent(editor);
    fenster->Show(&host);
    const std::string id =
        std::to_string(std::dynamic_pointer_cast<X11Fenster>(fenster->Verbindung()->Fenster())->FensterId());
    ablauf.Schritte = {
        {"aktiv", [&, id] { xdotool("windowactivate --sync " + id); }, [&] { return fenster->IsActive(); }},
        {"Editor fokussiert", [&] { editor->Focus(); },
         [&] {
           EingabeVerwaltung* v = EingabeVerwaltung::Von(editor.get());
           return v && v->Fokus() == editor.get();
         }},
        // Umlaute und ß liegen auf eigenen Tasten; ê entsteht aus der toten Taste und e.
        {"getippt",
         [&] {
           xdotool("type --delay 20 'Grüße '");
           xdotool("key --delay 20 dead_circumflex e");
         },
         [&] { return text() == u"Grüße ê"; }},
        {"kopiert", [&] { xdotool("key --delay 20 ctrl+a ctrl+c"); }, [&] { return leser.Ist("Grüße ê"); }},
        {"xclip besitzt die Auswahl",
         [&] { Lauf("printf 'eins\\r\\nzwei' | xclip -i -selection clipboard > /dev/null"); },
         [&] { return leser.Ist("eins\r\nzwei"); }},
        // Ins LF-Dokument kommt der fremde Text mit dessen Zeilenende.
        {"eingefügt", [&] { xdotool("key --delay 20 ctrl+a ctrl+v"); },
         [&] { return text() == u"eins\nzwei"; }},
        {"rückgängig", [&] { xdotool("key --delay 20 ctrl+z"); }, [&] { return text() == u"Grüße ê"; }},
    };
    ablauf.Ende = [&] {
      if (fenster && !fenster->IstGeschlossen())
        fenster->Close();
    };
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value())
      << "hängt bei: " << ablauf.Haengt.value_or("")
      << "; Text: " << (editor ? base::Utf16ZuUtf8(text()) : "") << "; xclip: " << leser.Zuletzt();
  host.Dispose();
}

}  // namespace
}  // namespace velmor::ui::test
