#include "ui/hosts/NativesMenue.h"

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"

namespace velmor::ui {

namespace {

bool IstTastenzeichen(char32_t cp) noexcept {
  using K = base::Allgemeinkategorie;
  if (cp > 0xFFFF)
    return false;  // die Taste ist eine UTF-16-Einheit
  switch (base::KategorieVon(cp)) {
    case K::Lu:
    case K::Ll:
    case K::Lt:
    case K::Lm:
    case K::Lo:
    case K::Nd:
      return true;
    default:
      return false;
  }
}

std::string UnterstricheVerdoppelt(std::string_view text) {
  std::string ergebnis;
  ergebnis.reserve(text.size());
  for (char c : text) {
    ergebnis += c;
    if (c == '_')
      ergebnis += '_';
  }
  return ergebnis;
}

NativerMenueeintrag Eintrag(const std::string& beschriftung, std::int32_t id) {
  auto z = NativesMenue::Zerlege(beschriftung);
  NativerMenueeintrag e;
  e.Id = id;
  e.Beschriftung = std::move(z.Beschriftung);
  e.Text = std::move(z.Text);
  e.HatZugriffstaste = z.HatZugriffstaste;
  e.Zugriffstaste = z.Zugriffstaste;
  return e;
}

}  // namespace

NativesMenue::Zerlegt NativesMenue::Zerlege(std::string_view text) {
  Zerlegt z;
  std::size_t einheiten = 0;  // UTF-16-Einheiten in z.Text
  auto haenge = [&](char32_t cp) {
    base::HaengeUtf8An(z.Beschriftung, cp);
    base::HaengeUtf8An(z.Text, cp);
    einheiten += cp > 0xFFFF ? 2 : 1;
  };
  std::size_t pos = 0;
  while (pos < text.size() && einheiten < kMaxText) {
    const char32_t cp = base::LiesCodepunkt(text, pos);
    if (cp != U'_') {
      if (cp > 0xFFFF && einheiten + 2 > kMaxText)
        break;  // kein halbes Surrogatpaar am Ende
      haenge(cp);
      continue;
    }
    if (pos >= text.size()) {
      z.Beschriftung += "__";
      z.Text += '_';
      ++einheiten;
      break;
    }
    std::size_t weiter = pos;
    const char32_t naechstes = base::LiesCodepunkt(text, weiter);
    pos = weiter;
    if (naechstes == U'_') {
      z.Beschriftung += "__";
      z.Text += '_';
      ++einheiten;
    } else if (!z.HatZugriffstaste && IstTastenzeichen(naechstes)) {
      z.HatZugriffstaste = true;
      const char32_t gross = base::GrossEinfach(naechstes);
      z.Zugriffstaste = static_cast<char16_t>(gross <= 0xFFFF ? gross : naechstes);
      z.Beschriftung += '_';
      haenge(naechstes);
    } else {
      if (naechstes > 0xFFFF && einheiten + 2 > kMaxText)
        break;
      haenge(naechstes);
    }
  }
  return z;
}

std::vector<NativerMenueeintrag> NativesMenue::Aus(const IMenueQuelle* menue) {
  if (!menue)
    return {};
  std::int32_t naechste = 1;
  return Ebene(*menue, 1, naechste);
}

std::vector<NativerMenueeintrag> NativesMenue::Ebene(const IMenueQuelle& menue, std::int32_t tiefe,
                                                     std::int32_t& naechsteId) {
  std::vector<NativerMenueeintrag> ebene;
  const std::int32_t anzahl = menue.Anzahl();
  for (std::int32_t i = 0; i < anzahl && naechsteId <= kMaxEintraege; ++i) {
    auto punkt = menue.Punkt(i);
    if (punkt && !punkt->Sichtbar())
      continue;
    const std::int32_t id = naechsteId++;
    if (!punkt) {
      ebene.push_back(Eintrag("", id));
      continue;
    }
    switch (punkt->Art()) {
      case IMenuePunkt::Punktart::Trenner: {
        NativerMenueeintrag e;
        e.Id = id;
        e.IstTrenner = true;
        ebene.push_back(std::move(e));
        break;
      }
      case IMenuePunkt::Punktart::Menuepunkt: {
        const std::string kopf = punkt->Text();
        auto e = Eintrag(punkt->KopfIstText() ? kopf : UnterstricheVerdoppelt(kopf), id);
        e.Element = punkt;
        if (punkt->HasItems() && tiefe < kMaxTiefe)
          if (const auto unter = punkt->Unterpunkte())
            e.Eintraege = Ebene(*unter, tiefe + 1, naechsteId);
        e.Tastenkuerzel = std::string(base::SchneideUtf16(punkt->InputGestureText(), kMaxKuerzel));
        e.Aktiviert = punkt->IsEnabled();
        e.Ankreuzbar = punkt->IsCheckable();
        e.Angekreuzt = punkt->IsChecked();
        ebene.push_back(std::move(e));
        break;
      }
      case IMenuePunkt::Punktart::Sonstiges:
        ebene.push_back(Eintrag(UnterstricheVerdoppelt(punkt->Text()), id));
        break;
    }
  }
  return ebene;
}

const NativerMenueeintrag* NativesMenue::Finde(const std::vector<NativerMenueeintrag>* eintraege,
                                               std::int32_t id) {
  if (!eintraege)
    throw base::ArgumentNullFehler("eintraege");
  for (const auto& e : *eintraege) {
    if (e.Id == id)
      return &e;
    if (!e.Eintraege.empty() && e.Id < id)
      if (const auto* treffer = Finde(&e.Eintraege, id))
        return treffer;
  }
  return nullptr;
}

void NativerMenueeintrag::Waehle() const {
  if (!Element || !Eintraege.empty() || Element->HasItems())
    return;
  if (Element->IsEnabled())
    Element->Betaetige(false);
}

}  // namespace velmor::ui
