#pragma once

// Das Feld, in dem Datums- und Zeitwähler ihren Wert zeigen: das Muster in Segmente zerlegt, je
// Segment eine Zelle, ein aktives bearbeitbares Segment, das Ziffern, Buchstaben, Pfeiltasten und
// das Rad ändern. Jede Änderung gilt sofort, bleibt zwischen Minimum und Maximum und wird über
// WertGeaendert gemeldet.
//
// Segmente und Zellen liegen in festen Feldern zu 32; Zerlegen, das Schreiben eines Segmenttexts
// und alles Rechnen an Segmenten legen nichts an. Alles gehört dem UI-Thread des Felds; nur
// WertGeaendert darf von jedem Thread abonniert werden.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/pickers/Segmente.h"
#include "ui/controls/pickers/Waehlerereignis.h"
#include "ui/core/Border.h"
#include "ui/core/Control.h"
#include "ui/core/EingabeArgs.h"

namespace velmor::ui {

class Segmentfeld;
class StackPanel;
class Zelltext;

// Eine Zelle des Felds: ein Rahmen mit einem einzeiligen Zelltext, der sein Segment kennt.
class Segmentzelle final : public Border {
  VELMOR_TYP()
 public:
  using Peerbauer = std::function<Ref<AutomationPeer>(Segmentzelle&)>;
  // Eingetragen von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();

  Segmentzelle(Segmentfeld* feld, int index, Segmentart art);
  void NachDemBau();

  Segmentfeld* Feld() const noexcept { return feld_; }
  int Index() const noexcept { return index_; }
  Segmentart Art() const noexcept { return art_; }
  Zelltext* Text() const noexcept { return text_.get(); }
  // Beim Neubau der Zellen: die Zelle gehört keinem Feld mehr.
  void Loese() noexcept { feld_ = nullptr; }

  // Der zuletzt geschriebene Vordergrund (nur das Feld schreibt ihn).
  PinselRef GeschriebenerVordergrund;
  bool VordergrundGeschrieben = false;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  Segmentfeld* feld_;
  int index_;
  Segmentart art_;
  Ref<Zelltext> text_;
};

class Segmentfeld : public Control {
  VELMOR_TYP()
 public:
  static constexpr int kMaxSegmente = 32;
  static constexpr int kMaxMuster = 128;
  static constexpr int kTextPuffer = 192;
  static constexpr int kMaxBuchstaben = 32;
  static constexpr int kMaxTiefe = 8;
  static constexpr const char* kSegmente = "PART_Segmente";
  static constexpr const char* kLeer = "--";

  using Peerbauer = std::function<Ref<AutomationPeer>(Segmentfeld&)>;
  static Peerbauer& PeerHaken();

  Segmentfeld();
  ~Segmentfeld() override;
  void NachDemBau();

  // Eigenschaften; jeder Setzer prüft den Thread.
  base::DateTime Wert() const noexcept { return wert_; }
  void SetWert(base::DateTime w);
  base::DateTime Minimum() const noexcept { return minimum_; }
  void SetMinimum(base::DateTime w);
  base::DateTime Maximum() const noexcept { return maximum_; }
  void SetMaximum(base::DateTime w);
  const std::optional<std::string>& Muster() const noexcept { return muster_; }
  void SetMuster(std::optional<std::string> w);
  const KalenderformatRef& KalenderformatWert() const noexcept { return format_; }
  void SetKalenderformat(KalenderformatRef w);
  // Eine Vorlage ohne Besitz (sie lebt für die Dauer des Prozesses).
  void SetKalenderformat(const ui::Kalenderformat& vorlage);
  bool IstLeer() const noexcept { return leer_; }
  void SetIstLeer(bool w);
  // Das wirksame Format: das eigene, sonst Kalenderformat::Aktuell.
  const ui::Kalenderformat& Format() const;

  // Nach jeder Änderung von Wert, mit dem Feld als Argument.
  Waehlerereignis<Segmentfeld&>& WertGeaendert() noexcept { return wertGeaendert_; }

  // Haken für Wähler und Peers.
  int SegmentAnzahl() const noexcept { return anzahl_; }
  const Segment& SegmentAn(int index) const noexcept { return segmente_[static_cast<std::size_t>(index)]; }
  std::string_view WirksamesMuster() const noexcept { return {musterPuffer_.data(), musterLaenge_}; }
  std::string TextVon(int index) const;
  int Position(int index, int& anzahl) const noexcept;
  int Zahl(int index) const noexcept;
  void Bereich(int index, int& minimum, int& maximum) const noexcept;
  void SetzeSegment(int index, int n);
  void SetzeSegmentText(int index, const char* text);
  void SetzeSegmentText(int index, std::string_view text) {
    SetzeSegmentText(index, std::string(text).c_str());
  }
  void Aktiviere(int index);
  void Drehe(int schritt);

  int Aktiv() const noexcept { return aktiv_; }
  int ZellenAnzahl() const noexcept { return zellenAnzahl_; }
  Segmentzelle* Zelle(int index) const noexcept {
    return index >= 0 && index < zellenAnzahl_ ? zellen_[static_cast<std::size_t>(index)].get() : nullptr;
  }
  bool HatTastaturfokus() const noexcept { return HatFokus; }
  // Die getippten Ziffern (0 Ziffern: leer); für Tests.
  int Puffer() const noexcept { return puffer_; }
  int PufferZiffern() const noexcept { return ziffern_; }

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  void OnRessourcenGeaendert() override;
  void OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) override;
  void OnApplyTemplate() override;
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();

  // Zerlegen, Texte, Farben.
  void BaueTeile();
  void BaueZellen();
  void FormatGeaendert();
  int Schreibe(int index, std::span<char> ziel) const noexcept;
  void Zeige();
  void ZeigeZelle(int index);
  void Faerbe();

  // Wert.
  base::DateTime Begrenze(base::DateTime w) const noexcept;
  void Aenderung(base::DateTime neu);
  void LoeseWertGeaendert();
  void LeerePuffer() noexcept;

  // Eingabe.
  void Taste(KeyEventArgs& e);
  void Zeichen(TextInputEventArgs& e);
  void Ziffer(int d);
  void SchliessePuffer();
  void Uebernimm(int jahr);
  void WeiterNach(int index, Segmentart art);
  void SetzeAktiv(int index);
  bool Buchstabe(char32_t c);
  void ZeigerGedrueckt(PointerEventArgs& e);
  void RadGedreht(PointerWheelEventArgs& e);
  void FokusGeaendert();
  int NaechstesBearbeitbares(int von, int richtung) const noexcept;
  int ErstesBearbeitbares() const noexcept;

  base::DateTime wert_;
  base::DateTime minimum_ = base::DateTime::MinValue();
  base::DateTime maximum_ = base::DateTime::MaxValue();
  std::optional<std::string> muster_;
  KalenderformatRef format_;
  bool leer_ = false;

  std::array<Segment, kMaxSegmente> segmente_{};
  int anzahl_ = 0;
  std::array<Ref<Segmentzelle>, kMaxSegmente> zellen_{};
  int zellenAnzahl_ = 0;
  std::array<char, kMaxMuster * 4> musterPuffer_{};
  std::size_t musterLaenge_ = 0;
  int aktiv_ = -1;
  int puffer_ = 0;
  int ziffern_ = 0;
  std::array<char32_t, kMaxBuchstaben> buchstaben_{};
  int buchstabenAnzahl_ = 0;
  int tiefe_ = 0;
  Ref<StackPanel> panel_;
  VelmorObject::Abmeldung<bool> freiAbo_;
  Waehlerereignis<Segmentfeld&> wertGeaendert_;
};

}  // namespace velmor::ui
