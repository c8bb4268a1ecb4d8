/*
 * Compiles patterns with RE2 and turns its matches into byte spans. A pattern goes through
 * Re2Schreibweise, gets the flag for multiline anchors if wanted, and is then compiled; the public
 * constructor throws on failure, while Versuche hands back the reason. Finde and FindeAlle both
 * search through FindeAb, which relies on them for a valid start and a text with a real pointer.
 * The map of group names is built with the pattern and shared with its matches, so a match can
 * outlive the pattern.
 */
#include "base/Re2Muster.h"

#include <re2/re2.h>

#include "base/Fehler.h"

namespace velmor::base {

namespace {

// Ein leerer Text ohne Zeiger ließe RE2 eine leer teilnehmende Gruppe nicht von einer
// fehlenden unterscheiden; er bekommt darum einen echten Zeiger.
std::string_view MitZeiger(std::string_view text) {
  return text.data() ? text : std::string_view("", 0);
}

// Skips UTF-8 continuation bytes (10xxxxxx): from 0 in "é" (C3 A9) the result is 2. At the end of
// the text it returns size + 1, which ends the loop in FindeAlle after an empty match there.
std::size_t NaechstesZeichen(std::string_view text, std::size_t pos) {
  ++pos;
  while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
    ++pos;
  return pos;
}

std::unique_ptr<re2::RE2> Uebersetze(std::string_view muster, const Re2Optionen& optionen) {
  RE2::Options o;
  o.set_log_errors(false);
  o.set_case_sensitive(!optionen.ignoriereFall);
  o.set_max_mem(optionen.maxSpeicher);
  // Außerhalb der POSIX-Syntax kennt RE2 keine Option für mehrzeilige Anker, nur das Flag.
  std::string text = optionen.mehrzeilig ? "(?m)" : "";
  text += Re2Schreibweise(muster);
  return std::make_unique<re2::RE2>(text, o);
}

}  // namespace

// Group 0 must be present and set, since Anfang, Ende and Ganz dereference it unchecked.
Treffer::Treffer(std::vector<std::optional<Spanne>> gruppen, std::shared_ptr<const Namen> namen)
    : gruppen_(std::move(gruppen)), namen_(std::move(namen)) {}

std::optional<Spanne> Treffer::Gruppe(std::size_t nummer) const noexcept {
  return nummer < gruppen_.size() ? gruppen_[nummer] : std::nullopt;
}

std::optional<Spanne> Treffer::Gruppe(std::string_view name) const noexcept {
  if (!namen_)
    return std::nullopt;
  const auto it = namen_->find(name);
  return it == namen_->end() ? std::nullopt : Gruppe(static_cast<std::size_t>(it->second));
}

std::optional<std::string_view> Treffer::GruppenText(std::string_view text,
                                                     std::string_view name) const noexcept {
  const auto spanne = Gruppe(name);
  // Guards against a text shorter than the one searched, for which substr could throw out of this
  // noexcept method.
  if (!spanne || spanne->ende > text.size())
    return std::nullopt;
  return text.substr(spanne->anfang, spanne->Laenge());
}

std::string Re2Schreibweise(std::string_view m) {
  std::string aus;
  aus.reserve(m.size() + 8);
  bool inKlasse = false;
  std::size_t i = 0;
  while (i < m.size()) {
    const char c = m[i];
    if (c == '\\') {
      if (i + 1 < m.size() && m[i + 1] == 'Q') {
        // Without a closing \E the quotation runs to the end of the pattern.
        const std::size_t e = m.find("\\E", i + 2);
        const std::size_t bis = e == std::string_view::npos ? m.size() : e + 2;
        aus.append(m.substr(i, bis - i));
        i = bis;
      } else {
        // Copying the escape as a pair keeps \[ from opening a class. A lone backslash at the end
        // is copied as one byte, because substr clamps the length.
        aus.append(m.substr(i, 2));
        i += 2;
      }
      continue;
    }
    if (inKlasse) {
      // The ] in a name such as [:alpha:] does not end the class, so the whole name is copied at
      // once.
      if (c == '[' && i + 1 < m.size() && m[i + 1] == ':') {
        const std::size_t e = m.find(":]", i + 2);
        if (e != std::string_view::npos) {
          aus.append(m.substr(i, e + 2 - i));
          i = e + 2;
          continue;
        }
      }
      if (c == ']')
        inKlasse = false;
      aus += c;
      ++i;
      continue;
    }
    if (c == '[') {
      inKlasse = true;
      aus += c;
      ++i;
      if (i < m.size() && m[i] == '^')
        aus += m[i++];
      // Ein ] gleich am Anfang der Klasse ist ein gewöhnliches Zeichen.
      if (i < m.size() && m[i] == ']')
        aus += m[i++];
      continue;
    }
    // "(?<n>a)" becomes "(?P<n>a)"; the name itself is copied by the following rounds. A pattern
    // that ends right after "(?<" stays as it is.
    if (m.compare(i, 3, "(?<") == 0 && i + 3 < m.size() && m[i + 3] != '=' && m[i + 3] != '!') {
      aus += "(?P<";
      i += 3;
      continue;
    }
    aus += c;
    ++i;
  }
  return aus;
}

Re2Muster::Re2Muster(std::string muster, std::unique_ptr<re2::RE2> re2)
    : muster_(std::move(muster)), re2_(std::move(re2)) {
  auto namen = std::make_shared<Treffer::Namen>();
  for (const auto& [name, nummer] : re2_->NamedCapturingGroups())
    namen->emplace(name, nummer);
  namen_ = std::move(namen);
}

Re2Muster::Re2Muster(std::string_view muster, const Re2Optionen& optionen)
    : Re2Muster(std::string(muster), Uebersetze(muster, optionen)) {
  // The delegated constructor has already filled muster_, so the message can quote the pattern as
  // it was passed.
  if (!re2_->ok())
    throw ArgumentFehler("Ungültiger regulärer Ausdruck „" + muster_ + "“: " + re2_->error(), "muster");
}

std::optional<Re2Muster> Re2Muster::Versuche(std::string_view muster, const Re2Optionen& optionen,
                                             std::string& grund) {
  auto re2 = Uebersetze(muster, optionen);
  if (!re2->ok()) {
    grund = re2->error();
    return std::nullopt;
  }
  grund.clear();
  return Re2Muster(std::string(muster), std::move(re2));
}

// Defaulted here because the header only declares re2::RE2, and unique_ptr needs the full type to
// delete it. A moved-from object has null pointers and may only be assigned to or destroyed.
Re2Muster::Re2Muster(Re2Muster&&) noexcept = default;
Re2Muster& Re2Muster::operator=(Re2Muster&&) noexcept = default;
Re2Muster::~Re2Muster() = default;

bool Re2Muster::Passt(std::string_view text) const {
  return re2_->Match(MitZeiger(text), 0, text.size(), RE2::ANCHOR_BOTH, nullptr, 0);
}

bool Re2Muster::Trifft(std::string_view text) const {
  return re2_->Match(MitZeiger(text), 0, text.size(), RE2::UNANCHORED, nullptr, 0);
}

std::size_t Re2Muster::GruppenAnzahl() const noexcept {
  return static_cast<std::size_t>(re2_->NumberOfCapturingGroups());
}

std::optional<int> Re2Muster::GruppenNummer(std::string_view name) const noexcept {
  const auto it = namen_->find(name);
  return it == namen_->end() ? std::nullopt : std::optional<int>(it->second);
}

std::optional<Treffer> Re2Muster::FindeAb(std::string_view text, std::size_t start) const {
  const int anzahl = re2_->NumberOfCapturingGroups() + 1;
  std::vector<re2::StringPiece> teile(static_cast<std::size_t>(anzahl));
  if (!re2_->Match(text, start, text.size(), RE2::UNANCHORED, teile.data(), anzahl))
    return std::nullopt;
  std::vector<std::optional<Spanne>> gruppen(teile.size());
  for (std::size_t i = 0; i < teile.size(); ++i) {
    // A null pointer marks a group that took no part. For "a(b)?(c)?" on "xab" the spans are
    // [1,3), [2,3) and none.
    if (teile[i].data() == nullptr)
      continue;
    const auto anfang = static_cast<std::size_t>(teile[i].data() - text.data());
    gruppen[i] = Spanne{anfang, anfang + teile[i].size()};
  }
  return Treffer(std::move(gruppen), namen_);
}

std::optional<Treffer> Re2Muster::Finde(std::string_view text, std::size_t start) const {
  if (start > text.size())
    throw ArgumentBereichFehler("start", std::to_string(start));
  return FindeAb(MitZeiger(text), start);
}

std::vector<Treffer> Re2Muster::FindeAlle(std::string_view text, std::size_t start) const {
  if (start > text.size())
    throw ArgumentBereichFehler("start", std::to_string(start));
  text = MitZeiger(text);
  std::vector<Treffer> alle;
  std::size_t pos = start;
  std::optional<std::size_t> vorigesEnde;
  while (pos <= text.size()) {
    auto treffer = FindeAb(text, pos);
    if (!treffer)
      break;
    const Spanne ganz = treffer->Ganz();
    // For "a*" on "baac" the loop finds [0,0), then [1,3), then an empty match at 3, dropped
    // because the previous match ended there, and finally [4,4).
    const bool leerAmVorigen = ganz.Laenge() == 0 && vorigesEnde == ganz.anfang;
    pos = ganz.Laenge() == 0 ? NaechstesZeichen(text, ganz.ende) : ganz.ende;
    vorigesEnde = ganz.ende;
    if (!leerAmVorigen)
      alle.push_back(std::move(*treffer));
  }
  return alle;
}

}  // namespace velmor::base
