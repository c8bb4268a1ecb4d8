/*
 * Holds the part of a cell binding that needs no value type: trimming text and the UTF-8 forms of
 * formatting and writing. These convert and then call the UTF-16 virtuals that the typed binding
 * supplies; FormatiereTabUtf8 builds on FormatiereUtf8, which builds on Formatiere. Trimming steps
 * by whole code points, so it never cuts a surrogate pair.
 */
#include "ui/controls/datagrid/Zellbindung.h"

#include "base/Unicode.h"

namespace velmor::ui {

namespace {

// Der Codepunkt vor stelle (rückwärts) oder ab stelle; Ersatzhälften allein zählen als sie selbst.
char32_t Vorwaerts(std::u16string_view t, std::size_t p, std::size_t& breite) noexcept {
  const char16_t c = t[p];
  if (c >= 0xD800 && c < 0xDC00 && p + 1 < t.size() && t[p + 1] >= 0xDC00 && t[p + 1] < 0xE000) {
    breite = 2;
    // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(t[p + 1]) - 0xDC00);
  }
  breite = 1;
  return c;
}

char32_t Rueckwaerts(std::u16string_view t, std::size_t ende, std::size_t& breite) noexcept {
  const char16_t c = t[ende - 1];
  if (c >= 0xDC00 && c < 0xE000 && ende >= 2 && t[ende - 2] >= 0xD800 && t[ende - 2] < 0xDC00) {
    breite = 2;
    return 0x10000 + ((char32_t(t[ende - 2]) - 0xD800) << 10) + (char32_t(c) - 0xDC00);
  }
  breite = 1;
  return c;
}

}  // namespace

std::u16string_view Zellbindung<>::Trimme(std::u16string_view t) noexcept {
  if (t.empty())
    return t;
  std::size_t a = 0, e = t.size(), breite = 0;
  while (a < e && base::IstLeerraum(Vorwaerts(t, a, breite)))
    a += breite;
  // Text of nothing but white space leaves a equal to e, so this loop is skipped and the result is
  // empty.
  while (e > a && base::IstLeerraum(Rueckwaerts(t, e, breite)))
    e -= breite;
  return t.substr(a, e - a);
}

std::int32_t Zellbindung<>::FormatiereUtf8(const ObjektRef& element, std::string& ziel, std::int32_t laenge,
                                           std::string_view format, const base::Kultur& kultur) const {
  if (laenge <= 0)
    return 0;
  std::u16string puffer(static_cast<std::size_t>(laenge), u'\0');
  // The clamp keeps an override's result inside the buffer before it becomes an unsigned length.
  const std::int32_t n = std::clamp(Formatiere(element, puffer.data(), laenge, format, kultur), 0, laenge);
  zellwert::HaengeUtf16An(ziel, std::u16string_view(puffer.data(), static_cast<std::size_t>(n)));
  return n;
}

std::int32_t Zellbindung<>::FormatiereTabUtf8(const ObjektRef& element, std::string& ziel,
                                              std::int32_t laenge, std::string_view format,
                                              const base::Kultur& kultur) const {
  const std::size_t vorher = ziel.size();
  const std::int32_t n = FormatiereUtf8(element, ziel, laenge, format, kultur);
  // Only the newly appended part is changed; separators already in ziel must survive.
  if (ziel.size() > vorher)
    zellwert::ErsetzeTrenner(ziel.data() + vorher, ziel.data() + ziel.size());
  return n;
}

bool Zellbindung<>::SchreibeText(const ObjektRef& element, std::string_view text, const base::Kultur& kultur,
                                 std::string& meldung) const {
  const std::u16string zeichen = base::Utf8ZuUtf16(text);
  return SchreibeText(element, zeichen.data(), static_cast<std::int32_t>(zeichen.size()), kultur, meldung);
}

std::string Zellbindung<>::FehlerMeldung(const std::exception_ptr& fehler) {
  try {
    // Needs a non-null pointer, since rethrowing a null exception_ptr is undefined.
    std::rethrow_exception(fehler);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unbekannter Fehler.";
  }
}

}  // namespace velmor::ui
