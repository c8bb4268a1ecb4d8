#pragma once

// Ein Verweis im Text: ein Span, den Zeiger, Tastatur und Barrierefreiheit über die Verweisflächen
// seines Blocks auslösen. Auslösen kündigt die Adresse an (RequestNavigate, erst an den eigenen
// Handlern, dann als Ereignis am Block, das durch den Baum steigt), gibt eine erlaubte Adresse an
// den Öffner der Anwendung, ruft die eigenen Click-Handler und führt einen Befehl aus.
//
// Fehler der Handler brechen die Folge nie ab: jeder geht zuerst an die Fehlermeldung der
// Anwendung; was sie nicht nimmt, wird am Ende geworfen, nur der erste, die späteren nur gemeldet
// (Merke). Handler, die den Verweis immer wieder auslösen, werden bei 16 Stufen gemeldet
// abgeschnitten. Geöffnet werden nur absolute Adressen mit http, https oder mailto; alle anderen
// und relative Adressen erreichen den Öffner nie, die Ereignisse laufen trotzdem.
//
// Der Beobachter des Befehls hält den Verweis schwach und wird gelöst, wenn der Verweis stirbt oder
// den Befehl wechselt.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Uri.h"
#include "ui/controls/text/Inline.h"
#include "ui/core/RoutedEvent.h"

namespace velmor::ui {

class TextBlock;

class RequestNavigateEventArgs : public RoutedEventArgs {
 public:
  // Ohne Adresse ArgumentNullFehler „uri“.
  RequestNavigateEventArgs(const ::velmor::ui::RoutedEvent<>* ereignis, UriRef uri);
  const UriRef& Uri() const noexcept { return uri_; }

 private:
  UriRef uri_;
};

class Hyperlink : public Span {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxTiefe = 16;

  static inline const VelmorProperty<UriRef>* NavigateUriProperty;
  static inline const VelmorProperty<RelayCommandRef>* CommandProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* CommandParameterProperty;
  static inline const VelmorProperty<bool>* IsEnabledProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* ToolTipProperty;
  static inline const RoutedEvent<RequestNavigateEventArgs>* RequestNavigateEvent;
  static inline const RoutedEvent<RoutedEventArgs>* ClickEvent;

  using ClickHandler = std::function<void(Hyperlink&, RoutedEventArgs&)>;
  using NavigateHandler = std::function<void(Hyperlink&, RequestNavigateEventArgs&)>;

  // Hält den Verweis schwach und den Befehl fest; meldet der Befehl eine Änderung, prüft der
  // Verweis neu (auf seinem Thread), solange es ihn gibt, sonst bestellt der Beobachter ab.
  class BefehlsBeobachter : public std::enable_shared_from_this<BefehlsBeobachter> {
   public:
    BefehlsBeobachter(const std::shared_ptr<Hyperlink>& verweis, RelayCommandRef befehl);
    ~BefehlsBeobachter();
    BefehlsBeobachter(const BefehlsBeobachter&) = delete;
    BefehlsBeobachter& operator=(const BefehlsBeobachter&) = delete;
    void Verbinde();
    void Loese();
    void Geaendert();

   private:
    std::weak_ptr<Hyperlink> verweis_;
    RelayCommandRef befehl_;
    std::weak_ptr<class Dispatcher> dispatcher_;
    std::int32_t besitzer_;
    std::uint64_t nummer_ = 0;
  };

  Hyperlink() = default;
  ~Hyperlink() override;

  UriRef NavigateUri() const { return GetValue(NavigateUriProperty); }
  void SetNavigateUri(const UriRef& w) { SetValue(NavigateUriProperty, w); }
  // Liest den Text als Adresse; FormatFehler mit deutscher Meldung, wenn er keine ist.
  void SetNavigateUri(std::string_view text);
  RelayCommandRef Command() const { return GetValue(CommandProperty); }
  void SetCommand(const RelayCommandRef& w) { SetValue(CommandProperty, w); }
  Ref<VelmorObject> CommandParameter() const { return GetValue(CommandParameterProperty); }
  void SetCommandParameter(const Ref<VelmorObject>& w) { SetValue(CommandParameterProperty, w); }
  bool IsEnabled() const { return GetValue(IsEnabledProperty); }
  void SetIsEnabled(bool w) { SetValue(IsEnabledProperty, w); }
  Ref<VelmorObject> ToolTip() const { return GetValue(ToolTipProperty); }
  void SetToolTip(const Ref<VelmorObject>& w) { SetValue(ToolTipProperty, w); }

  // Die eigenen Handler: ein Verweis ist kein Element, sie laufen direkt in der Reihenfolge des
  // Abonnierens. Die Nummer beendet genau dieses Abonnement.
  std::uint64_t AddClick(ClickHandler handler);
  std::uint64_t AddRequestNavigate(NavigateHandler handler);
  void RemoveClick(std::uint64_t nummer);
  void RemoveRequestNavigate(std::uint64_t nummer);

  // IsEnabled und die Erlaubnis des Befehls.
  bool Wirksam() const;
  // Löst den Verweis aus (siehe oben).
  void Loese();
  void Navigiere(const UriRef& uri, TextBlock* block, std::exception_ptr& offen);
  // Gibt die Adresse an den Öffner, wenn kein Handler sie behandelt hat und das Schema erlaubt ist.
  static void Oeffne(RequestNavigateEventArgs& args, std::exception_ptr& offen);
  // Bietet den Fehler der Fehlermeldung der Anwendung an; nimmt sie ihn nicht, wird er der offene,
  // sofern es noch keinen gibt.
  static void Merke(std::exception_ptr fehler, std::exception_ptr& offen);
  static bool ErlaubtesSchema(const base::Uri& uri);
  // Die Form, in der ein Ziel gezeigt wird: der Rechner in ASCII, und vor Benutzerangaben der
  // Rechner vorweg, damit „bank.de@…“ nicht täuscht.
  static std::string Zieladresse(const base::Uri& uri);

  void CommandGewechselt(const RelayCommandRef& befehl);
  void PruefeCommand();

  // Farben, gesetzt von der Verweisbeschriftung.
  PinselRef NormalPinsel, AktivPinsel, BesuchtPinsel, AusPinsel;
  bool Besucht = false;
  bool VerhaltenGesetzt = false;
  LinkBehavior Verhalten = LinkBehavior::SystemDefault;

  // Geführt von den Verweisflächen; true, wenn sich der Wert änderte.
  bool Ueber() const noexcept { return ueber_; }
  bool Gedrueckt() const noexcept { return gedrueckt_; }
  bool SetzeUeber(bool w) noexcept { return std::exchange(ueber_, w) != w; }
  bool SetzeGedrueckt(bool w) noexcept { return std::exchange(gedrueckt_, w) != w; }

  // Der Textblock über dem Verweis, oder keiner.
  TextBlock* Block() const;
  std::int32_t Tiefe() const noexcept { return tiefe_; }
  const std::shared_ptr<BefehlsBeobachter>& Beobachter() const noexcept { return beobachter_; }

 private:
  static void Einrichten();
  void Auffrischen();

  std::shared_ptr<BefehlsBeobachter> beobachter_;
  struct Klick {
    std::uint64_t Nummer;
    ClickHandler Handler;
  };
  struct Navigation {
    std::uint64_t Nummer;
    NavigateHandler Handler;
  };
  std::vector<Klick> klicks_;
  std::vector<Navigation> navigationen_;
  std::uint64_t naechste_ = 1;
  std::int32_t tiefe_ = 0;
  bool befehlErlaubt_ = true;
  bool ueber_ = false;
  bool gedrueckt_ = false;
};

}  // namespace velmor::ui
