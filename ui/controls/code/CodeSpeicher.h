#pragma once

// Ein Zwischenspeicher der Ansicht nach Text: geleert, wenn er kMax Einträge erreicht, und nach
// geschätzten Bytes begrenzt (verdrängt wird, was am längsten nicht gebraucht wurde). Ein Wert, der
// allein über der Grenze läge, kommt nicht hinein. Nur auf dem UI-Thread.

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace velmor::ui {

template <class Wert>
class CodeSpeicher {
 public:
  CodeSpeicher(std::size_t maxEintraege, std::size_t maxBytes)
      : maxEintraege_(maxEintraege), maxBytes_(maxBytes) {}
  CodeSpeicher(const CodeSpeicher&) = delete;
  CodeSpeicher& operator=(const CodeSpeicher&) = delete;

  // Der Wert zum Schlüssel oder nullptr; ein Treffer wird der zuletzt gebrauchte.
  const Wert* Finde(std::u16string_view schluessel) {
    const auto it = index_.find(schluessel);
    if (it == index_.end())
      return nullptr;
    folge_.splice(folge_.begin(), folge_, it->second);
    return &it->second->W;
  }

  void Lege(std::u16string_view schluessel, Wert wert, std::size_t bytes) {
    bytes += sizeof(Eintrag) + schluessel.size() * sizeof(char16_t) + kJeEintrag;
    if (bytes > maxBytes_ || index_.contains(schluessel))
      return;
    if (index_.size() >= maxEintraege_)
      Leere();
    while (bytes_ + bytes > maxBytes_ && !folge_.empty()) {
      bytes_ -= folge_.back().Bytes;
      index_.erase(folge_.back().Schluessel);
      folge_.pop_back();
    }
    folge_.push_front({std::u16string(schluessel), std::move(wert), bytes});
    // Der Schlüssel im Index zeigt in den Eintrag: Knoten einer Liste wandern nie.
    index_.emplace(folge_.front().Schluessel, folge_.begin());
    bytes_ += bytes;
  }

  void Leere() {
    index_.clear();
    folge_.clear();
    bytes_ = 0;
  }

  std::size_t Anzahl() const noexcept { return index_.size(); }
  std::size_t Bytes() const noexcept { return bytes_; }

 private:
  // Knoten der Liste und des Index je Eintrag.
  static constexpr std::size_t kJeEintrag = 64;
  struct Eintrag {
    std::u16string Schluessel;
    Wert W;
    std::size_t Bytes = 0;
  };
  struct Streuung {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view s) const noexcept {
      return std::hash<std::u16string_view>{}(s);
    }
  };
  std::size_t maxEintraege_, maxBytes_, bytes_ = 0;
  std::list<Eintrag> folge_;
  std::unordered_map<std::u16string_view, typename std::list<Eintrag>::iterator, Streuung, std::equal_to<>>
      index_;
};

}  // namespace velmor::ui
