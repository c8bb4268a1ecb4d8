/*
 * Connects a host's web view with the Source property in both directions. A written Source leads
 * to Navigiere, and the view answers through BeiNavigation, BeiGeladen and BeiNachricht. Two
 * short-lived members tell the directions apart: vomLaden_ marks a Source written by a finished
 * load, eigene_ an address the element is navigating to itself. The origins quelle_ and dokument_
 * decide whether messages get through.
 */
#include "ui/controls/windows/WebView.h"

#include <utility>

#include "base/Uri.h"
#include "base/Vorlaeufig.h"
#include "ui/core/AutomationDaten.h"
#include "ui/hosts/Dienste.h"

namespace velmor::ui {

namespace {

// Changes ASCII letters only and ignores the locale, so the same scheme gives the same key
// everywhere.
std::string Klein(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

Schemamenge::Schemamenge(std::initializer_list<std::string_view> schemata) {
  for (const std::string_view s : schemata)
    Add(s);
}

void Schemamenge::Add(std::string_view schema) {
  schemata_.insert(Klein(schema));
}

bool Schemamenge::Remove(std::string_view schema) {
  return schemata_.erase(Klein(schema)) > 0;
}

bool Schemamenge::Contains(std::string_view schema) const {
  return schemata_.contains(Klein(schema));
}

const Typ& WebView::KlassenTyp() {
  static const Typ typ("WebView", &NativeControlHost::KlassenTyp(), &WebView::Einrichten);
  return typ;
}

void WebView::Einrichten() {
  SourceProperty = VelmorProperty<>::Register<WebView, UriRef>(
      "Source", PropertyMetadata<UriRef>{.Changed = [](VelmorObject& o, const UriRef&, const UriRef& neu) {
        static_cast<WebView&>(o).QuelleGesetzt(neu);
      }});
}

WebView::WebView() {
  SetValue(FlowDirectionProperty, ui::FlowDirection::LeftToRight, Vorrang::Theme);
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
}

WebView::~WebView() = default;

void WebView::QuelleGesetzt(const UriRef& adresse) {
  // An address reported by the view must neither navigate again nor change quelle_; otherwise a
  // page could gain the right to send messages by navigating.
  if (vomLaden_)
    return;
  // Was die Anwendung setzt, bestimmt, wessen Nachrichten sie bekommt.
  quelle_ = adresse ? Webadresse::Herkunft(adresse->Text()) : std::nullopt;
  if (!adresse || !web_)
    return;
  Navigiere(adresse->Text());
}

void WebView::Navigiere(const std::string& adresse) {
  // The local copy keeps the view alive if a handler detaches it during the call.
  const std::shared_ptr<IWebAnsicht> web = web_;
  // Set only while the call runs, so the data: exception covers navigation events raised within
  // it, not later ones from the page.
  const base::Vorlaeufig eigene(eigene_, std::optional<std::string>(adresse));
  web->Navigiere(adresse);
}

void WebView::Verbunden(const std::shared_ptr<ISystemansicht>& ansicht) {
  // For a view of another kind web_ stays null, and Source is stored without navigating.
  auto web = std::dynamic_pointer_cast<IWebAnsicht>(ansicht);
  if (!web)
    return;
  web_ = web;
  const Schwach<WebView> schwach = std::static_pointer_cast<WebView>(shared_from_this());
  abos_.push_back(web->Navigiert().Abonniere([schwach](WebNavigationArgs& a) {
    if (const auto w = schwach.lock())
      w->BeiNavigation(a);
  }));
  abos_.push_back(web->Geladen().Abonniere([schwach](const std::string& adresse, bool erfolg) {
    if (const auto w = schwach.lock())
      w->BeiGeladen(adresse, erfolg);
  }));
  abos_.push_back(web->NachrichtEmpfangen().Abonniere([schwach](const std::string& nachricht) {
    if (const auto w = schwach.lock())
      w->BeiNachricht(nachricht);
  }));
  // Comes after the subscriptions, so that this first navigation already passes through
  // BeiNavigation.
  if (const UriRef quelle = Source())
    Navigiere(quelle->Text());
}

void WebView::Getrennt(const std::shared_ptr<ISystemansicht>&) {
  if (!web_)
    return;
  abos_.clear();
  web_.reset();
  // Without a document origin no message passes until the next load; quelle_ stays, as Source is
  // unchanged.
  dokument_.reset();
}

void WebView::BeiNavigation(WebNavigationArgs& args) {
  const std::optional<std::string> schema = Webadresse::Schema(args.Adresse);
  bool erlaubt = schema && schemata_.Contains(*schema);
  // Eine data:-Adresse, die die Anwendung selbst gesetzt hat, lädt auch ohne das Schema.
  if (!erlaubt && schema && *schema == "data" && eigene_ && *eigene_ == args.Adresse)
    erlaubt = true;
  if (!erlaubt) {
    args.Abbrechen = true;
    return;
  }
  WebViewNavigatingEventArgs a(args.Adresse);
  // Handlers can only narrow the choice: Cancel stops an allowed address, but a refused one never
  // reaches them.
  navigating_.Loese(*this, a);
  if (a.Cancel)
    args.Abbrechen = true;
}

void WebView::BeiGeladen(const std::string& adresse, bool erfolg) {
  std::optional<base::Uri> gelesen = base::Uri::Lies(adresse);
  UriRef uri = gelesen ? std::make_shared<const base::Uri>(std::move(*gelesen)) : nullptr;
  // Set before Source and the completed event, so that their handlers already see the new origin.
  dokument_ = Webadresse::Herkunft(uri ? uri->Text() : adresse);
  if (uri) {
    const UriRef quelle = Source();
    // Compares addresses, not pointers, so an equal address in a new object causes no property
    // change.
    if (!quelle || !(*quelle == *uri)) {
      const base::Vorlaeufig marke(vomLaden_, true);
      SetSource(uri);
    }
  }
  std::optional<std::string> titel = web_ ? web_->Titel() : std::nullopt;
  AutomationDaten().SetName(titel.value_or(""));
  WebViewNavigationCompletedEventArgs a(uri, erfolg);
  completed_.Loese(*this, a);
}

// A missing origin on either side blocks as well, for example before the first load. If Source
// names port 443 and the page has moved to port 8443, its messages are dropped.
void WebView::BeiNachricht(const std::string& nachricht) {
  // Nur das Dokument, das die Anwendung wollte, darf ihr schreiben.
  if (!dokument_ || !quelle_ || !(*dokument_ == *quelle_))
    return;
  nachricht_.Loese(*this, nachricht);
}

}  // namespace velmor::ui
