#pragma once

// Die Glyphenersetzungen der GSUB-Tabelle: einfache (Typ 1), mehrfache (2), alternative (3, stets
// die erste Alternative), Ligaturen (4), Kontexte (5) und verkettete Kontexte (6, je Formate 1 bis
// 3) und die rückwärts verkettete einfache Ersetzung (8, vom Ende des Laufs her); Erweiterungen
// (7) sind beim Bauen aufgelöst. Neben den Glyphen führt der Motor die Herkunftsliste mit: je
// Glyphe der Index des Codepunkts, aus dem sie kam; eine Ligatur bekommt den kleinsten ihrer
// Bestandteile, die Stücke einer mehrfachen Ersetzung den des ersetzten Zeichens. Auf Wunsch
// führt er auch die Bestandteilliste: je Marke, die eine Ligatur übersprungen hat, der Bestandteil
// (ab 1), hinter dem sie stand, sonst 0; die Marke an Ligatur der GPOS-Maschine wählt danach ihren
// Anker. Ein Motor hält Zustand je Aufruf und gehört einem Thread.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "text/LayoutMotor.h"

namespace velmor::text {

class GsubEngine final : public LayoutMotor {
 public:
  static constexpr int kMaxGlyphen = 65536;  // Ergebnis einer mehrfachen Ersetzung

  // nullptr ohne GSUB-Tabelle, bei kaputtem Kopf oder Listen, über den Grenzen oder ohne Merkmal.
  static std::unique_ptr<GsubEngine> Build(const fonts::TrueTypeFont& font);

  // Alle Lookups der Merkmale zusammen in der Reihenfolge der LookupList. tracking (oder nullptr)
  // muss je Glyphe einen Eintrag haben, sonst ArgumentFehler "cluster". budget (oder nullptr) ist
  // das Restbudget des Absatzes.
  // bestandteile (oder nullptr) hat je Glyphe einen Eintrag wie tracking (sonst ArgumentFehler
  // "bestandteile"). nurHier (leer: überall) sagt je Glyphe, ob die Merkmale an ihr ansetzen dürfen
  // (etwa nur die Glyphen in Endform für "fina"); sonst ArgumentFehler "nurHier".
  std::vector<int> ApplyTracked(std::span<const int> glyphs, std::vector<int>* tracking,
                                std::span<const std::string_view> tags, Script skript = Script::Latin,
                                std::int64_t* budget = nullptr, std::vector<int>* bestandteile = nullptr,
                                std::span<const std::uint8_t> nurHier = {});

  // Die Lookup-Listen (aus LookupListe) nacheinander über glyphen an Ort und Stelle: jede Liste wie
  // ein eigener Aufruf von ApplyTracked mit ihren Merkmalen, mit eigenem Budget und derselben
  // Maske nurHier; leere Listen rufen nichts. Die Felder von Maschine und Aufrufer tauschen nur
  // ihre Plätze, so dass wiederholte Aufrufe keinen Speicher anlegen. tracking und nurHier wie bei
  // ApplyTracked.
  void WendeListenAn(std::vector<int>& glyphen, std::vector<int>* tracking,
                     std::span<const std::span<const int>> listen, std::int64_t* budget = nullptr,
                     std::span<const std::uint8_t> nurHier = {});

 private:
  GsubEngine() = default;
  bool ApplyLookup(int index);
  int ApplySubtable(const Lookup& l, std::int64_t teil, int pos) override;
  int ApplySingle(std::int64_t teil, int pos);
  int ApplyMultiple(std::int64_t teil, int pos);
  int ApplyAlternate(std::int64_t teil, int pos);
  int ApplyLigature(const Lookup& l, std::int64_t teil, int pos);
  int ApplyReverseChain(const Lookup& l, std::int64_t teil, int pos);
  bool ApplyReverse(int index);
  // Die Listen neben den Glyphen: n Kopien des Eintrags an pos dahinter, oder einen löschen.
  void Vervielfache(int pos, int n);
  void Loesche(int pos);

  std::vector<int>* tracking_ = nullptr;
  std::vector<int>* bestandteile_ = nullptr;
  std::vector<int> stellen_;  // Stellen der Bestandteile einer Ligatur
};

}  // namespace velmor::text
