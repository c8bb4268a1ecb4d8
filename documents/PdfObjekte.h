#pragma once

// Ein kleines Modell von PDF-Objekten und der Schreiber, der jedes in die genauen Bytes der
// PDF-Syntax verwandelt: ganze Zahlen, Namen, Zeichenketten, Felder, Wörterbücher, Verweise und
// Ströme. Die Schrifteinbettung baut jedes Objekt einer Schrift damit; der Dokumentschreiber
// rahmt die Bytes als indirektes Objekt. Der Schreiber schreibt nur das Objekt selbst, ohne
// Kopf, "endobj" oder Zeilenumbruch davor oder danach.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmor::documents {

struct PdfObjectId {
  std::int32_t Number = 0;
  std::int32_t Generation = 0;
  friend bool operator==(const PdfObjectId&, const PdfObjectId&) = default;
};

class PdfObject {
 public:
  virtual ~PdfObject() = default;
  // Nur zur Diagnose; nie in ein PDF geschrieben.
  virtual std::string Text() const = 0;
};

class PdfInteger final : public PdfObject {
 public:
  explicit PdfInteger(std::int64_t wert) noexcept : Value(wert) {}
  std::int64_t Value;
  std::string Text() const override { return std::to_string(Value); }
};

class PdfName final : public PdfObject {
 public:
  // Ein Wert mit führendem Schrägstrich ist ein ArgumentFehler („value“).
  explicit PdfName(std::string wert);
  const std::string& Value() const noexcept { return wert_; }
  std::string Text() const override { return "/" + wert_; }
  friend bool operator==(const PdfName& a, const PdfName& b) noexcept { return a.wert_ == b.wert_; }

 private:
  std::string wert_;
};

// Eine Sicht auf Bytes, deren Speicher geteilt gehalten wird: (Puffer, Stelle, Länge).
struct PdfBytes {
  std::shared_ptr<const std::vector<std::uint8_t>> Puffer;
  std::size_t Stelle = 0;
  std::size_t Laenge = 0;

  static PdfBytes Aus(std::vector<std::uint8_t> bytes);
  static PdfBytes Aus(std::string_view text);
  // Passen Stelle und Länge nicht in den Puffer, ein ArgumentBereichFehler.
  std::span<const std::uint8_t> Sicht() const;
};

class PdfString final : public PdfObject {
 public:
  explicit PdfString(PdfBytes bytes) noexcept : Bytes(std::move(bytes)) {}
  PdfBytes Bytes;
  std::string Text() const override { return "PdfString[" + std::to_string(Bytes.Laenge) + " bytes]"; }
};

class PdfArray final : public PdfObject {
 public:
  PdfArray() = default;
  explicit PdfArray(std::vector<std::shared_ptr<PdfObject>> elemente) noexcept
      : elemente_(std::move(elemente)) {}
  std::size_t Count() const noexcept { return elemente_.size(); }
  const std::shared_ptr<PdfObject>& operator[](std::size_t i) const { return elemente_.at(i); }
  void Add(std::shared_ptr<PdfObject> element) { elemente_.push_back(std::move(element)); }
  auto begin() const noexcept { return elemente_.begin(); }
  auto end() const noexcept { return elemente_.end(); }
  std::string Text() const override;

 private:
  std::vector<std::shared_ptr<PdfObject>> elemente_;
};

class PdfDictionary final : public PdfObject {
 public:
  using Eintrag = std::pair<std::string, std::shared_ptr<PdfObject>>;

  // Fehlt der Schlüssel, nullptr.
  std::shared_ptr<PdfObject> Get(std::string_view schluessel) const;
  // nullptr entfernt den Schlüssel; ein neuer Schlüssel kommt ans Ende.
  void Set(std::string_view schluessel, std::shared_ptr<PdfObject> wert);
  std::size_t Count() const noexcept { return eintraege_.size(); }
  auto begin() const noexcept { return eintraege_.begin(); }
  auto end() const noexcept { return eintraege_.end(); }
  std::string Text() const override;

 private:
  std::vector<Eintrag> eintraege_;  // in der Reihenfolge des Einfügens
};

class PdfReference final : public PdfObject {
 public:
  explicit PdfReference(PdfObjectId id) noexcept : Id(id) {}
  PdfObjectId Id;
  std::string Text() const override {
    return std::to_string(Id.Number) + " " + std::to_string(Id.Generation) + " R";
  }
};

class PdfStream final : public PdfObject {
 public:
  PdfStream(std::shared_ptr<PdfDictionary> woerterbuch, PdfBytes daten);
  std::shared_ptr<PdfDictionary> Dictionary;
  PdfBytes Data;
  std::string Text() const override { return "PdfStream[" + std::to_string(Data.Laenge) + " bytes]"; }
};

class IPdfEncryptor {
 public:
  virtual ~IPdfEncryptor() = default;
  virtual std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> bytes, PdfObjectId id) = 0;
};

struct PdfWriteContext {
  bool Encrypt = false;
  IPdfEncryptor* Encryptor = nullptr;
  PdfObjectId ObjectId;
};

class PdfObjectWriter {
 public:
  PdfObjectWriter() = delete;

  // Hängt die Bytes des Objekts an; ein fehlendes Objekt oder Ziel ist ein ArgumentNullFehler
  // („value“, „output“), bevor etwas geschrieben wird.
  static void Write(const PdfObject* objekt, std::vector<std::uint8_t>* ausgabe,
                    const PdfWriteContext& kontext = {});
  static std::vector<std::uint8_t> ToBytes(const PdfObject& objekt);

  static void WriteName(std::string_view wert, std::vector<std::uint8_t>& ausgabe);
  static void WriteString(const PdfString& s, std::vector<std::uint8_t>& ausgabe,
                          const PdfWriteContext& kontext);
  static void WriteStringBytes(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& ausgabe);
  static void WriteArray(const PdfArray& a, std::vector<std::uint8_t>& ausgabe,
                         const PdfWriteContext& kontext);
  static void WriteDictionary(const PdfDictionary& d, std::vector<std::uint8_t>& ausgabe,
                              const PdfWriteContext& kontext);
  static void WriteStream(const PdfStream& s, std::vector<std::uint8_t>& ausgabe,
                          const PdfWriteContext& kontext);
  static bool IsNameDelimiter(std::uint8_t b) noexcept;
  // Jedes Zeichen als ein Byte (seine unteren acht Bit).
  static void WriteAscii(std::string_view text, std::vector<std::uint8_t>& ausgabe);
};

}  // namespace velmor::documents
