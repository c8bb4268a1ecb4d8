#pragma once

// Eine eingebettete Webansicht des Hosts. Source navigiert (sofort bei verbundener Ansicht, sonst
// beim Verbinden); was die Ansicht lädt, spiegelt sich in Source, ohne neu zu navigieren. Jede
// Navigation, auch eine aus der Seite, läuft über BeiNavigation: nur ein Schema aus AllowedSchemes
// (ohne Rücksicht auf Gross- und Kleinschreibung) fragt Navigating, jedes andere und jede Adresse
// ohne Schema wird abgelehnt, ohne zu fragen.
//
// Vorsichtig gewählt: AllowedSchemes beginnt mit „http“, „https“ und „about“, nicht mit
// „data“; eine data:-Adresse, die die Anwendung selbst in Source schreibt, lädt trotzdem, eine
// Navigation der Seite dorthin erst, wenn die Anwendung das Schema hinzufügt. Nachrichten einer Seite
// reicht WebMessageReceived nur weiter, solange die Herkunft des zuletzt geladenen Dokuments (Schema,
// Rechner, Port) der Herkunft der Adresse gleicht, die die Anwendung in Source schrieb; die übrigen
// fallen weg.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/text/Textarten.h"
#include "ui/controls/windows/NativeControlHost.h"
#include "ui/controls/windows/Webherkunft.h"
#include "ui/core/CancelEventArgs.h"

namespace velmor::ui {

class IWebAnsicht;
struct WebNavigationArgs;

class WebViewNavigatingEventArgs : public CancelEventArgs {
 public:
  explicit WebViewNavigatingEventArgs(std::string uri) : Uri(std::move(uri)) {}
  std::string Uri;
};

class WebViewNavigationCompletedEventArgs : public EventArgs {
 public:
  WebViewNavigationCompletedEventArgs(UriRef uri, bool erfolg) : Uri(std::move(uri)), IsSuccess(erfolg) {}
  UriRef Uri;  // leer, wenn die gemeldete Adresse keine lesbare URI ist
  bool IsSuccess;
};

// Schemata ohne Rücksicht auf ASCII-Gross- und Kleinschreibung.
class Schemamenge {
 public:
  Schemamenge(std::initializer_list<std::string_view> schemata);
  void Add(std::string_view schema);
  bool Remove(std::string_view schema);
  bool Contains(std::string_view schema) const;
  std::size_t Count() const noexcept { return schemata_.size(); }

 private:
  std::set<std::string> schemata_;
};

class WebView : public NativeControlHost {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<UriRef>* SourceProperty;

  WebView();
  ~WebView() override;

  UriRef Source() const { return GetValue(SourceProperty); }
  void SetSource(const UriRef& w) { SetValue(SourceProperty, w); }
  Schemamenge& AllowedSchemes() noexcept { return schemata_; }
  const Schemamenge& AllowedSchemes() const noexcept { return schemata_; }

  base::Abonnierbar<WebView&, WebViewNavigatingEventArgs&>& Navigating() noexcept { return navigating_; }
  base::Abonnierbar<WebView&, WebViewNavigationCompletedEventArgs&>& NavigationCompleted() noexcept {
    return completed_;
  }
  base::Abonnierbar<WebView&, const std::string&>& WebMessageReceived() noexcept { return nachricht_; }

  const std::shared_ptr<IWebAnsicht>& Webansicht() const noexcept { return web_; }
  // Die Herkunft des zuletzt geladenen Dokuments und der Adresse, die die Anwendung setzte.
  const std::optional<Webherkunft>& Dokumentherkunft() const noexcept { return dokument_; }
  const std::optional<Webherkunft>& Quellherkunft() const noexcept { return quelle_; }

  // Die Meldungen der Ansicht.
  void BeiNavigation(WebNavigationArgs& args);
  void BeiGeladen(const std::string& adresse, bool erfolg);
  void BeiNachricht(const std::string& nachricht);

 protected:
  void Verbunden(const std::shared_ptr<ISystemansicht>& ansicht) override;
  void Getrennt(const std::shared_ptr<ISystemansicht>& ansicht) override;

 private:
  static void Einrichten();
  void QuelleGesetzt(const UriRef& adresse);
  void Navigiere(const std::string& adresse);

  std::shared_ptr<IWebAnsicht> web_;
  std::vector<base::Abonnement> abos_;
  Schemamenge schemata_{"http", "https", "about"};
  bool vomLaden_ = false;
  // Die Adresse, die die Anwendung gerade über Source navigiert (für data:).
  std::optional<std::string> eigene_;
  std::optional<Webherkunft> quelle_;
  std::optional<Webherkunft> dokument_;
  base::Ereignis<WebView&, WebViewNavigatingEventArgs&> navigating_;
  base::Ereignis<WebView&, WebViewNavigationCompletedEventArgs&> completed_;
  base::Ereignis<WebView&, const std::string&> nachricht_;
};

}  // namespace velmor::ui
