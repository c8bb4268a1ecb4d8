#include "protocols/NachrichtenLeser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace velmor::protocols {

namespace {

// Liegt das Ziel im Raster der 4-KiB-Seiten knapp vor der Quelle, hält der Prozessor Ladebefehle
// für abhängig von eben geschriebenen Adressen (4K-Aliasing). memcpy mit rep movsb braucht dann auf
// manchen Prozessoren (gemessen: AMD EPYC unter KVM) ein Mehrfaches, eine schlichte Schleife in
// 64-Byte-Stücken kaum mehr als sonst. Ob es trifft, hängt nur davon ab, wo der Inhalt im Heap landet.
constexpr std::uintptr_t kAliasNah = 256;

void KopiereInInhalt(std::byte* ziel, const std::byte* quelle, std::size_t n) {
  const auto abstand =
      (reinterpret_cast<std::uintptr_t>(ziel) - reinterpret_cast<std::uintptr_t>(quelle)) & 4095;
  if (abstand >= kAliasNah) {
    std::memcpy(ziel, quelle, n);
    return;
  }
  constexpr std::size_t kStueck = 64;
  std::size_t i = 0;
  for (; i + kStueck <= n; i += kStueck) {
    std::byte zwischen[kStueck];
    std::memcpy(zwischen, quelle + i, kStueck);
    std::memcpy(ziel + i, zwischen, kStueck);
  }
  std::memcpy(ziel + i, quelle + i, n - i);
}

std::string_view OhneRand(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

NachrichtenLeser::NachrichtenLeser(base::IBytestrom& ein)
    : ein_(ein), puffer_(std::make_unique<std::byte[]>(kLeseblock)) {}

bool NachrichtenLeser::Fuelle() {
  std::size_t gelesen = 0;
  try {
    gelesen = ein_.Lies(std::span<std::byte>(puffer_.get(), kLeseblock));
  } catch (...) {
    // Ein geschlossener oder gebrochener Strom ist für die Rahmung dasselbe wie sein Ende.
    gelesen = 0;
  }
  position_ = 0;
  ende_ = static_cast<std::int32_t>(std::min(gelesen, kLeseblock));
  return ende_ > 0;
}

NachrichtenLeser::Zeile NachrichtenLeser::LiesZeile() {
  zeilenlaenge_ = 0;
  for (;;) {
    if (Leer() && !Fuelle())
      return Zeile::Ende;
    const char b = static_cast<char>(puffer_[position_]);
    if (b == '\n') {
      ++position_;
      break;
    }
    if (zeilenlaenge_ == zeile_.size())
      return Zeile::Ueberlauf;  // der Rest der Zeile bleibt ungelesen
    zeile_[zeilenlaenge_++] = b;
    ++position_;
  }
  if (zeilenlaenge_ > 0 && zeile_[zeilenlaenge_ - 1] == '\r')
    --zeilenlaenge_;
  return zeilenlaenge_ <= kKopfzeileMax ? Zeile::Gelesen : Zeile::ZuLang;
}

bool NachrichtenLeser::UeberspringeZeile() {
  for (;;) {
    if (Leer() && !Fuelle())
      return false;
    const auto* anfang = puffer_.get() + position_;
    const auto* stelle = static_cast<const std::byte*>(std::memchr(anfang, '\n', ende_ - position_));
    if (stelle) {
      position_ += static_cast<std::int32_t>(stelle - anfang) + 1;
      return true;
    }
    position_ = ende_;
  }
}

bool NachrichtenLeser::Verwirf(std::int64_t anzahl) {
  while (anzahl > 0) {
    if (Leer() && !Fuelle())
      return false;
    const std::int64_t stueck = std::min<std::int64_t>(anzahl, ende_ - position_);
    position_ += static_cast<std::int32_t>(stueck);
    anzahl -= stueck;
  }
  return true;
}

bool NachrichtenLeser::IstContentLength(std::string_view name) {
  name = OhneRand(name);
  static constexpr std::string_view kName = "content-length";
  if (name.size() != kName.size())
    return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
    if (c != kName[i])
      return false;
  }
  return true;
}

bool NachrichtenLeser::IstName(std::string_view name) {
  // Ein Token nach HTTP (RFC 9110): was sonst vor einem Doppelpunkt steht, etwa JSON ohne Rahmen,
  // ist kein Kopf.
  name = OhneRand(name);
  static constexpr std::string_view kZeichen = "!#$%&'*+-.^_`|~";
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           kZeichen.find(c) != std::string_view::npos;
  });
}

std::optional<std::int64_t> NachrichtenLeser::LiesZahl(std::string_view wert) {
  wert = OhneRand(wert);
  if (wert.empty() || wert.size() > kZifferMax)
    return std::nullopt;
  std::int64_t zahl = 0;
  for (char c : wert) {
    if (c < '0' || c > '9')
      return std::nullopt;
    zahl = zahl * 10 + (c - '0');
  }
  return zahl;
}

Leseergebnis NachrichtenLeser::Lies() {
  if (gebrochen_)
    return Leseergebnis::Ende();
  std::optional<std::int64_t> angenommen, uebergross, zuletzt;
  std::optional<std::string> fehler;
  int kopfzeilen = 0;
  // Merkt das erste Problem; true, wenn es streng gleich gemeldet wird.
  const auto setze = [&fehler, this](std::string text) {
    if (!fehler)
      fehler = std::move(text);
    return streng_;
  };
  const auto gleich = [&fehler, this] {
    gebrochen_ = true;
    return Leseergebnis::Rahmenfehler(std::move(*fehler));
  };
  const auto zuGross = [](std::int64_t laenge) {
    return "Die Nachricht hat " + std::to_string(laenge) + " Bytes, erlaubt sind " +
           std::to_string(kInhaltMax) + ".";
  };

  for (;;) {
    const Zeile ausgang = LiesZeile();
    if (ausgang == Zeile::Ende)
      return Leseergebnis::Ende();
    if (ausgang == Zeile::Ueberlauf || ausgang == Zeile::ZuLang) {
      if (setze("Eine Kopfzeile ist länger als " + std::to_string(kKopfzeileMax) + " Bytes."))
        return gleich();
      if (ausgang == Zeile::Ueberlauf && !UeberspringeZeile())
        return Leseergebnis::Ende();
      ++kopfzeilen;
      continue;
    }
    if (zeilenlaenge_ == 0) {
      if (kopfzeilen == 0)
        continue;  // Leerzeilen vor dem ersten Kopf, etwa zwischen zwei Nachrichten
      break;
    }
    if (++kopfzeilen > kKopfzeilenMax && setze("Mehr als " + std::to_string(kKopfzeilenMax) + " Kopfzeilen."))
      return gleich();

    const std::string_view zeile(zeile_.data(), zeilenlaenge_);
    const std::size_t doppelpunkt = zeile.find(':');
    if (doppelpunkt == std::string_view::npos) {
      if (setze("Eine Kopfzeile hat keinen Doppelpunkt."))
        return gleich();
      continue;
    }
    if (streng_ && !IstName(zeile.substr(0, doppelpunkt)) &&
        setze("Eine Kopfzeile hat keinen gültigen Namen."))
      return gleich();
    if (!IstContentLength(zeile.substr(0, doppelpunkt)))
      continue;
    const auto wert = LiesZahl(zeile.substr(doppelpunkt + 1));
    if (!wert) {
      if (setze("Content-Length ist keine Zahl."))
        return gleich();
      continue;
    }
    if (zuletzt && *zuletzt != *wert &&
        setze("Content-Length ist widersprüchlich (mehrere verschiedene Werte)."))
      return gleich();
    zuletzt = wert;
    (*wert <= kInhaltMax ? angenommen : uebergross) = wert;
    if (uebergross && setze(zuGross(*uebergross)))
      return gleich();
  }

  if (streng_ && !angenommen && !uebergross && setze("Content-Length fehlt."))
    return gleich();
  if (uebergross) {
    if (!Verwirf(*uebergross))
      return Leseergebnis::Ende();
    return Leseergebnis::Rahmenfehler(zuGross(*uebergross));
  }
  if (fehler) {
    if (angenommen && !Verwirf(*angenommen))
      return Leseergebnis::Ende();
    return Leseergebnis::Rahmenfehler(std::move(*fehler));
  }
  if (!angenommen)
    return Leseergebnis::Rahmenfehler("Content-Length fehlt.");

  // Der Inhalt wächst mit jedem Stück, statt vorab ganz genullt zu werden. Ist der Puffer leer und
  // fehlt noch mindestens ein ganzer Leseblock, liest der Strom gleich in den Inhalt: das spart die
  // Kopie aus dem Puffer. Gelesen wird dabei nie mehr, als der Inhalt noch braucht, so dass die
  // Bytes dahinter wie sonst im Strom bleiben.
  const auto laenge = static_cast<std::size_t>(*angenommen);
  std::vector<std::byte> inhalt;
  inhalt.reserve(laenge);
  while (inhalt.size() < laenge) {
    const std::size_t fehlt = laenge - inhalt.size();
    const std::size_t bisher = inhalt.size();
    if (Leer() && fehlt >= kLeseblock) {
      inhalt.resize(bisher + kLeseblock);
      std::size_t gelesen = 0;
      try {
        gelesen = ein_.Lies(std::span<std::byte>(inhalt.data() + bisher, kLeseblock));
      } catch (...) {
        gelesen = 0;  // wie in Fuelle: ein kaputter Strom ist zu Ende
      }
      if (gelesen == 0)
        return Leseergebnis::Ende();
      inhalt.resize(bisher + std::min(gelesen, kLeseblock));
      continue;
    }
    if (Leer() && !Fuelle())
      return Leseergebnis::Ende();
    const std::size_t stueck = std::min<std::size_t>(fehlt, ende_ - position_);
    inhalt.resize(bisher + stueck);
    KopiereInInhalt(inhalt.data() + bisher, puffer_.get() + position_, stueck);
    position_ += static_cast<std::int32_t>(stueck);
  }
  return Leseergebnis::Nachricht(std::move(inhalt));
}

}  // namespace velmor::protocols
