#pragma once

// Die Drahtschicht des eigenen D-Bus: Busadressen, die Anmeldung mit EXTERNAL und dem Aushandeln
// von Deskriptoren, das Schreiben und Lesen gemarschallter Werte, Typsignaturen und ganze
// Nachrichten mit ihrem Kopf. Nur Little Endian. Sie liest und schreibt selbst nichts: die
// Verbindung gibt ihr empfangene Bytes und sendet, was sie erzeugt. Jeder Formatfehler ist eine
// DBusFormatException mit einem deutschen Satz; nichts wird still repariert oder übergangen ausser
// Kopffeldern fremder Codes, unbrauchbaren Adresseinträgen und der nachsichtigen UTF-8-Dekodierung.
//
// Keiner dieser Typen wird zwischen Threads geteilt.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fehler.h"

namespace velmor::ui::dbus {

class DBusFormatException final : public base::FormatFehler {
 public:
  explicit DBusFormatException(const std::string& meldung) : base::FormatFehler(meldung) {}
  std::string_view TypName() const noexcept override { return "DBusFormatException"; }
};

using Bytefolge = std::span<const std::uint8_t>;

class DBusAdresse {
 public:
  DBusAdresse() = delete;
  static constexpr std::size_t kMaxAdresse = 4096;
  static constexpr std::size_t kMaxPfad = 106;

  // Der Socket-Pfad des ersten brauchbaren Eintrags, ein abstrakter Name mit einem NUL davor, oder
  // nichts.
  static std::optional<std::string> UnixPfad(std::string_view adresse);
  // Der prozentdekodierte Wert oder nichts.
  static std::optional<std::string> Entschluessele(std::string_view wert);
  static int Hex(char zeichen) noexcept;
};

class DBusAnmeldung {
 public:
  static constexpr std::size_t kMaxZeile = 512;

  explicit DBusAnmeldung(bool deskriptorenGewuenscht) noexcept
      : deskriptorenGewuenscht_(deskriptorenGewuenscht) {}

  // Die Bytes, die zuerst gesendet werden: NUL, "AUTH EXTERNAL ", die Benutzernummer in Hex, CR LF.
  static std::string Beginn(std::uint32_t uid);
  // Nimmt empfangene Bytes bis zum Ende einer Zeile; die Antwort darauf, oder nichts, wenn keine
  // ganze Zeile kam oder die Anmeldung fertig ist. verbraucht zählt die genommenen Bytes; was nach
  // der letzten Zeile kommt, bleibt für den Leser der Nachrichten liegen.
  std::optional<std::string> Nimm(Bytefolge bytes, std::size_t& verbraucht);
  static bool IstGuid(std::string_view text) noexcept;

  bool Fertig() const noexcept { return fertig_; }
  bool DeskriptorenVereinbart() const noexcept { return deskriptorenVereinbart_; }
  const std::optional<std::string>& Guid() const noexcept { return guid_; }

 private:
  std::string zeile_;
  std::optional<std::string> guid_;
  bool deskriptorenGewuenscht_;
  bool wagenruecklauf_ = false;
  bool verhandelt_ = false;
  bool fertig_ = false;
  bool deskriptorenVereinbart_ = false;
};

class DBusSchreiber {
 public:
  static constexpr std::size_t kMaxGroesse = 4'194'304;

  struct Feldmarke {
    std::size_t laenge;  // Stelle des Platzhalters der Länge
    std::size_t erstes;  // Stelle des ersten Elements nach der Füllung
  };

  DBusSchreiber() : puffer_(256) {}

  std::size_t Position() const noexcept { return position_; }
  // Für die Wiederverwendung: 0 beginnt den nächsten Körper.
  void SetzePosition(std::size_t position) noexcept {
    position_ = position < puffer_.size() ? position : puffer_.size();
  }
  Bytefolge Daten() const noexcept { return Bytefolge(puffer_.data(), position_); }

  void Richte(std::size_t n);
  void Byte(std::uint8_t b);
  void Bytes(Bytefolge bytes);
  void Int16(std::int16_t v);
  std::size_t UInt32(std::uint32_t v);
  // NaN und Unendlich werden als 0.0 geschrieben.
  void Double(double x);
  void String(std::string_view s);
  // Höchstens 255 Zeichen; die Zeichen selbst werden nicht geprüft.
  void Signatur(std::string_view s);
  Feldmarke BeginneFeld(std::size_t ausrichtung);
  void BeendeFeld(const Feldmarke& marke);

  void VarianteString(std::string_view s);
  void VarianteInt32(std::int32_t i);
  void VarianteDouble(double d);
  void VarianteBool(bool b);
  void VarianteZweiInt32(std::int32_t a, std::int32_t b);
  // Eine Struktur (so).
  void Referenz(std::string_view busname, std::string_view pfad);

 private:
  void Platz(std::size_t n);
  std::vector<std::uint8_t> puffer_;
  std::size_t position_ = 0;
};

class DBusSignatur {
 public:
  DBusSignatur() = delete;
  static constexpr std::size_t kMaxLaenge = 255;
  static constexpr int kMaxTiefe = 32;

  // Null oder mehr vollständige Typen.
  static void ValidiereAlle(std::string_view sig);
  // Genau ein vollständiger Typ von 1 bis 255 Zeichen.
  static void ValidiereEinen(std::string_view sig);
  // Rückt i über einen vollständigen Typ einer schon geprüften Signatur.
  static void UeberspringeTyp(std::string_view sig, std::size_t& i) noexcept;

 private:
  static void Typ(std::string_view sig, std::size_t& i, int tiefe);
};

class DBusLeser {
 public:
  static constexpr std::uint32_t kMaxFeld = 67'108'864;
  static constexpr int kMaxElemente = 1'000'000;

  explicit DBusLeser(Bytefolge bereich) noexcept : bereich_(bereich) {}

  std::uint32_t Position() const noexcept { return position_; }
  void SetzePosition(std::uint32_t position) noexcept { position_ = position; }
  std::size_t Groesse() const noexcept { return bereich_.size(); }

  void Richte(std::size_t n);
  std::uint8_t Byte();
  bool Bool();
  std::int16_t Int16();
  std::uint32_t UInt32();
  // NaN und Unendlich werden 0.
  double Double();
  std::string String();
  std::string Signatur();
  Bytefolge SignaturRoh();
  // Das Ende eines Felds, dessen Elemente die Ausrichtung n haben.
  std::uint32_t Feld(std::size_t n);
  void UeberspringeEinen(std::string_view sig, std::size_t& i, int tiefe);
  void UeberspringeRoh(Bytefolge sigBytes, int tiefe);
  static std::size_t Ausrichtung(std::string_view sig, std::size_t i);
  void Brauche(std::size_t n) const;
  std::uint32_t LaengeEinerZeichenkette();

 private:
  Bytefolge bereich_;
  std::uint32_t position_ = 0;
};

enum class DBusArt : std::uint8_t { Aufruf = 1, Rueckgabe = 2, Fehler = 3, Signal = 4 };

class DBusNachricht {
 public:
  static constexpr std::size_t kMaxKopffelder = 64;
  static constexpr std::uint32_t kMaxKopf = 65536;

  DBusNachricht() = default;
  DBusNachricht(const DBusNachricht& andere);
  DBusNachricht& operator=(const DBusNachricht& andere);
  DBusNachricht(DBusNachricht&&) noexcept = default;
  DBusNachricht& operator=(DBusNachricht&&) noexcept = default;

  DBusArt Art = DBusArt::Aufruf;
  std::uint8_t Schalter = 0;  // 1: keine Antwort erwartet
  std::uint32_t Nummer = 0;
  std::optional<std::string> Pfad, Schnittstelle, Mitglied, Fehlername;
  std::uint32_t AntwortAuf = 0;
  std::optional<std::string> Ziel, Absender;
  std::string Signatur;
  std::uint32_t Deskriptoranzahl = 0;

  Bytefolge Koerper() const noexcept { return koerper_; }
  // Der Körper liegt noch im Empfangspuffer der Verbindung.
  bool Geliehen() const noexcept { return geliehen_; }
  // Setzt den Körper einer Nachricht, die geschrieben werden soll (eine eigene Kopie).
  void SetzeKoerper(Bytefolge koerper);

  // Liest eine Nachricht vom Anfang von bytes: false (nichts verbraucht), wenn noch Bytes fehlen;
  // sonst true mit ihrer ganzen Länge. Ist puffer nicht leer, ist bytes ein Stück davon und der
  // Körper wird nicht kopiert, sondern geliehen.
  static bool Lese(Bytefolge bytes, std::size_t maxGroesse, Bytefolge puffer, DBusNachricht& nachricht,
                   std::size_t& verbraucht);
  DBusLeser Leser() const noexcept { return DBusLeser(koerper_); }
  // Kopiert einen geliehenen Körper in eigenen Speicher; wer eine Nachricht über seinen Aufruf
  // hinaus behält, ruft das zuerst.
  DBusNachricht& Behalte();
  // Die ganze Nachricht ab Stelle 0 des Schreibers.
  void Schreibe(DBusSchreiber& schreiber, Bytefolge koerper) const;

 private:
  std::vector<std::uint8_t> eigen_;
  Bytefolge koerper_;
  bool geliehen_ = false;
};

}  // namespace velmor::ui::dbus
