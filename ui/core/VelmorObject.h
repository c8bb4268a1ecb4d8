#pragma once

// Die Basis jedes UI-Objekts: Besitzerthread, die Wertspeicher seiner Eigenschaften (sortiert nach
// dem globalen Index der Eigenschaft), der Vererbungselter und die Meldung von Änderungen.
//
// Speicher. Ein Speicher entsteht beim ersten Schreiben oder Abonnieren, zieht nie um und stirbt mit
// dem Objekt (Aufrufer behalten Zeiger auf ihn). Im Objekt steht nur die Speicherliste: Anfang, Zahl
// und Platz einer Zuteilung, die die Indizes und die Zeiger auf die Speicher hält.
//
// Threads. Ändern darf nur der Thread, der das Objekt erzeugt hat; jeder andere scheitert in
// PruefeZugriff. Lesen darf jeder Thread. Der Besitzer liest ohne jede Synchronisation (er ist der
// einzige Schreiber): eine Binärsuche und ein Laden. Jedes Schreiben eines Felds, das fremde Leser
// sehen (Speicherliste, Maske, Fächer, wirksamer Wert), geschieht in einem kurzen Schreibfenster
// unter einer kleinen Drehsperre des Objekts; fremde Leser suchen und kopieren unter derselben
// Sperre. So sieht ein fremder Leser nie einen halben Wert und nie eine freigegebene Liste, und die
// Sperre wird nie gehalten, während ein Rückruf läuft. Das Objekt selbst hält der Leser über seine
// Ref am Leben.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Fehler.h"
#include "ui/core/Anwendung.h"
#include "ui/core/IVerwerfbar.h"
#include "ui/core/KinderStand.h"
#include "ui/core/Ref.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/Typ.h"
#include "ui/core/VelmorProperty.h"
#include "ui/core/Vorrang.h"
#include "ui/core/Wertspeicher.h"

namespace velmor::ui {

namespace objekt_detail {
// Konstant initialisiert, also ohne Aufruf erreichbar; 0 heißt: noch nicht ermittelt.
inline thread_local std::int32_t threadNummer = 0;
// Schreibt auch Werte, die ihr Fach nicht ändern, ganz durch; für den Vergleich in Tests.
inline std::atomic<bool> ohneAuslassen{false};
inline std::atomic<bool> ohneVorabladen{false};
inline std::atomic<bool> erbeGanz{false};
std::int32_t ErmittleThread() noexcept;
[[noreturn, gnu::cold]] void WirfNull(const char* parameter);
void LadeKinderVor(const std::vector<Ref<VelmorObject>>& liste, std::int32_t i, std::int32_t anzahl) noexcept;
}  // namespace objekt_detail

class VelmorObject : public std::enable_shared_from_this<VelmorObject> {
 public:
  static const Typ& KlassenTyp();
  virtual const Typ& TypVon() const noexcept { return KlassenTyp(); }

  // Tiefe des Vererbungsbaums; auch die Grenze, bis zu der Änderungen hinab gereicht werden.
  static constexpr std::int32_t kMaxBaumtiefe = 1024;

  VelmorObject();
  VelmorObject(const VelmorObject&) = delete;
  VelmorObject& operator=(const VelmorObject&) = delete;
  virtual ~VelmorObject();

  // Die drei Operationen jedes Objekts: Textform (Typname), Gleichheit (Identität), Streuwert.
  virtual std::string ToString() const { return TypVon().Name(); }
  virtual bool Equals(const VelmorObject& anderes) const noexcept { return this == &anderes; }
  virtual std::size_t GetHashCode() const noexcept { return std::hash<const void*>()(this); }

  std::int32_t Besitzerthread() const noexcept { return besitzer_; }
  // Die Nummer des laufenden Threads (die des Betriebssystems).
  static std::int32_t AktuellerThread() noexcept {
    const std::int32_t nummer = objekt_detail::threadNummer;
    return nummer != 0 ? nummer : objekt_detail::ErmittleThread();
  }
  void PruefeZugriff() const {
    if (AktuellerThread() != besitzer_) [[unlikely]]
      WirfFremdzugriff();
  }

  // Lesen, aus jedem Thread.
  template <class T>
  T GetValue(const VelmorProperty<T>* eigenschaft) const;
  template <class T>
  bool TryReadLocalValue(const VelmorProperty<T>* eigenschaft, T& wert) const;
  bool HasLocalValue(const VelmorProperty<>* eigenschaft) const;

  // Schreiben, nur auf dem Besitzerthread. Gesetzt werden die Stufen Theme bis Lokal.
  template <class T>
  void SetValue(const VelmorProperty<T>* eigenschaft, const std::type_identity_t<T>& wert,
                Vorrang stufe = Vorrang::Lokal);
  template <class T>
  void SetValue(const VelmorPropertyKey<T>* schluessel, const std::type_identity_t<T>& wert);
  // Wie SetValue mit der Eigenschaft des Speichers, aber in einen Speicher, den der Aufrufer schon
  // kennt (ein Speicher bleibt, solange sein Objekt lebt): dieselben Prüfungen in derselben
  // Reihenfolge, dieselbe Wirkung, nur ohne die Suche. speicher muss diesem Objekt gehören.
  template <class T>
  void SetValueIn(Wertspeicher<T>& speicher, const std::type_identity_t<T>& wert, Vorrang stufe);
  // Der Speicher der Eigenschaft, wenn schon einer besteht; legt keinen an. Nur auf dem Besitzerthread.
  template <class T>
  Wertspeicher<T>* BestehenderSpeicher(const VelmorProperty<T>& eigenschaft) const noexcept {
    return Finde(eigenschaft);
  }
  void ClearValue(const VelmorProperty<>* eigenschaft, Vorrang stufe = Vorrang::Lokal);
  template <class T>
  void ClearValue(const VelmorPropertyKey<T>* schluessel);
  // Führt den Wert der obersten Stufe erneut durch Coerce, etwa wenn sich eine Grenze geändert hat.
  template <class T>
  void CoerceValue(const VelmorProperty<T>* eigenschaft);

  void PruefeSetzbar(Vorrang stufe) const;
  void PruefeSchreibbar(const VelmorProperty<>& eigenschaft) const;

  // Abonnements. Der Griff beendet das Abonnement nur mit Dispose; wer ihn fallen lässt, bleibt
  // abonniert, solange das Objekt lebt.
  template <class T>
  class Abmeldung;
  template <class T>
  [[nodiscard]] Abmeldung<T> Abonniere(const VelmorProperty<T>* eigenschaft,
                                       typename Wertspeicher<T>::Beobachtertyp beobachter);
  [[nodiscard]] std::unique_ptr<IVerwerfbar> Abonniere(const VelmorProperty<>* eigenschaft,
                                                       std::function<void()> geaendert);
  // Schaltet das Auslassen von Werten ab, die ihr Fach nicht ändern (siehe Wertspeicher::Setze);
  // für den Vergleich in Tests.
  static void SetzeOhneAuslassen(bool an) noexcept {
    objekt_detail::ohneAuslassen.store(an, std::memory_order_relaxed);
  }
  // Schaltet jedes Vorabladen in den Cache ab (die Kinder, wenn eine vererbte Änderung durch sie
  // läuft, siehe LadeVor und LadeErbenVor; die vorgemerkten Einträge der Overlay-Ebene; die Zellen des
  // Kalenders); für den Vergleich in Tests. Vorabladen liest nur und ändert nichts.
  static void SetzeOhneVorabladen(bool an) noexcept {
    objekt_detail::ohneVorabladen.store(an, std::memory_order_relaxed);
  }
  static bool Vorabladen() noexcept { return !objekt_detail::ohneVorabladen.load(std::memory_order_relaxed); }
  // Lässt SetzeVererbungsEltern jede vererbende Eigenschaft durchgehen, auch wenn weder der Elter
  // einen vererbbaren Wert noch das Kind einen geerbten hält; für den Vergleich in Tests.
  static void SetzeErbeGanz(bool an) noexcept {
    objekt_detail::erbeGanz.store(an, std::memory_order_relaxed);
  }
  // Zählt jedes Anhängen und Entfernen eines Beobachters an irgendeiner Eigenschaft des Objekts:
  // steht der Zähler still, hat keine Beobachterliste des Objekts sich geändert.
  std::uint64_t Abostand() const noexcept { return abostand_; }

  // Vererbungsbaum. Der Elter ist ein schwacher Rückverweis; der Baum darf höchstens
  // kMaxBaumtiefe Ebenen haben.
  Ref<VelmorObject> VererbungsEltern() const noexcept { return eltern_.lock(); }
  // Ob eltern der lebende Elter ist, ohne ihn zu sperren.
  bool IstVererbungsKindVon(const VelmorObject& eltern) const noexcept {
    return eltern_roh_ == &eltern && !eltern_.expired();
  }
  void SetzeVererbungsEltern(VelmorObject* eltern);
  std::int32_t Hoehe(std::int32_t tiefe) const;

  virtual std::int32_t VererbungsKinderAnzahl() const { return 0; }
  virtual KinderStand NimmVererbungsStand() { return {}; }
  virtual void GibVererbungsStand(const KinderStand&) {}
  virtual VelmorObject* VererbungsKind(std::int32_t index);

  // Die Zahl der Speicher; für Tests und Diagnose.
  std::size_t SpeicherAnzahl() const;

 protected:
  // Holt vorab in den Cache, was eine vererbte Änderung gleich an diesem Kind liest: Stufe 1 die
  // Speicherliste, Stufe 2 (ein Kind später) die Speicher selbst über die Zeiger, die Stufe 1
  // geholt hat. Jedes Kind liegt verstreut auf dem Heap; die Runde wartet so nicht Kind für Kind auf
  // den Speicher. Ändert nichts; nur auf dem Besitzerthread gerufen. Abgeleitete Klassen holen ihre
  // eigenen Daten dazu.
  virtual void LadeVor(int stufe) const noexcept;
  // Holt vorab die Köpfe der ersten Vererbungskinder (je zwei Zeilen, bis zu drei Kinder), bevor eine
  // vererbte Änderung die Rückrufe dieses Objekts ruft: während die laufen, kommen die Kinder in den
  // Cache, und die Runde danach wartet beim ersten Kind nicht mehr auf dessen Kopf. Ändert nichts;
  // nur auf dem Besitzerthread gerufen.
  virtual void LadeErbenVor() const noexcept {}

  // Für Änderungen, die vom Baum kommen (tiefe >= 0) oder vom Objekt selbst (-1). Rufen keine Prüfung.
  template <class T>
  [[gnu::always_inline]] Wertspeicher<T>* Finde(const VelmorProperty<T>& eigenschaft) const noexcept;
  template <class T>
  Wertspeicher<T>& Hole(const VelmorProperty<T>& eigenschaft);
  // Prüft den Wert und schreibt ihn in speicher oder, ohne, in den Speicher der Eigenschaft.
  template <class T>
  void SetzeGeprueft(const VelmorProperty<T>& eigenschaft, const T& wert, Vorrang stufe,
                     Wertspeicher<T>* speicher = nullptr);
  template <class T>
  void SetzeStufe(const VelmorProperty<T>& eigenschaft, const T& wert, Vorrang stufe, std::int32_t tiefe);
  template <class T>
  void SetzeStufeIn(Wertspeicher<T>& speicher, const T& wert, Vorrang stufe, std::int32_t tiefe);
  template <class T>
  void LoescheStufe(const VelmorProperty<T>& eigenschaft, Vorrang stufe, std::int32_t tiefe);
  template <class T>
  void Melde(Wertspeicher<T>& speicher, const T& alt, std::int32_t tiefe);
  template <class T>
  void MeldeInnen(Wertspeicher<T>& speicher, const T& alt, std::int32_t tiefe);
  // Gibt den Wert des Speichers (einer vererbenden Eigenschaft dieses Objekts in Tiefe tiefe) an die
  // Vererbungskinder weiter; der erste Fehler landet in gefangen, wenn dort noch keiner steht.
  template <class T>
  void VererbeAnKinder(Wertspeicher<T>& speicher, std::int32_t tiefe, std::exception_ptr& gefangen);

 private:
  template <class>
  friend class VelmorProperty;
  template <class>
  friend class Wertspeicher;
  friend void objekt_detail::LadeKinderVor(const std::vector<Ref<VelmorObject>>& liste, std::int32_t i,
                                           std::int32_t anzahl) noexcept;

  // Die Speicher in der Folge ihrer Indizes und daneben der Index jedes Speichers, beide Listen in
  // einer Zuteilung: vorn die Indizes (gesucht wird in ihnen, sie liegen dicht beieinander), dahinter
  // an derselben Stelle die Zeiger auf die Speicher. Im Objekt stehen nur Anfang, Zahl und Platz.
  // Die Liste besitzt die Speicher; sie sterben mit ihr, in der Folge ihrer Indizes.
  class Speicherliste {
   public:
    Speicherliste() noexcept = default;
    Speicherliste(const Speicherliste&) = delete;
    Speicherliste& operator=(const Speicherliste&) = delete;
    ~Speicherliste();

    std::size_t size() const noexcept { return anzahl_; }
    bool Voll() const noexcept { return anzahl_ == platz_; }
    const std::int32_t* Indizes() const noexcept { return reinterpret_cast<const std::int32_t*>(daten_); }
    Wertspeicher<>* const* Speicher() const noexcept {
      // Der Platz ist immer gerade: die Zeiger beginnen auf einer Grenze von acht Bytes.
      return reinterpret_cast<Wertspeicher<>* const*>(daten_ + platz_ * sizeof(std::int32_t));
    }
    Wertspeicher<>* operator[](std::size_t i) const noexcept { return Speicher()[i]; }
    Wertspeicher<>* const* begin() const noexcept { return Speicher(); }
    Wertspeicher<>* const* end() const noexcept { return Speicher() + anzahl_; }
    // Zieht in eine Zuteilung für doppelt so viele Speicher um (wenigstens vier): eine Eigenschaft
    // nach der anderen zu setzen soll sie nicht jedes Mal umziehen lassen. Scheitert die Zuteilung,
    // bleibt die Liste, wie sie war.
    void Wachse();
    // Fügt an der Stelle ein; es muss Platz sein. Wirft nie.
    void FuegeEin(std::size_t stelle, Wertspeicher<>* speicher, std::int32_t index) noexcept {
      auto* indizes = reinterpret_cast<std::int32_t*>(daten_);
      auto* zeiger = reinterpret_cast<Wertspeicher<>**>(daten_ + platz_ * sizeof(std::int32_t));
      std::copy_backward(indizes + stelle, indizes + anzahl_, indizes + anzahl_ + 1);
      std::copy_backward(zeiger + stelle, zeiger + anzahl_, zeiger + anzahl_ + 1);
      indizes[stelle] = index;
      zeiger[stelle] = speicher;
      ++anzahl_;
    }

   private:
    std::byte* daten_ = nullptr;
    std::uint32_t anzahl_ = 0;
    std::uint32_t platz_ = 0;
  };

  // Position oder das Komplement der Einfügestelle. Gesucht wird in den Indizes neben den
  // Speichern: die liegen dicht beieinander, die Speicher selbst verstreut auf dem Heap.
  static std::ptrdiff_t Suche(const Speicherliste& liste, std::int32_t index) noexcept {
    const std::int32_t* indizes = liste.Indizes();
    std::ptrdiff_t unten = 0;
    std::ptrdiff_t oben = static_cast<std::ptrdiff_t>(liste.size()) - 1;
    while (unten <= oben) {
      const std::ptrdiff_t mitte = unten + ((oben - unten) >> 1);
      const std::int32_t i = indizes[mitte];
      if (i == index)
        return mitte;
      if (i < index)
        unten = mitte + 1;
      else
        oben = mitte - 1;
    }
    return ~unten;
  }

  // Das Schreibfenster des Besitzers und das Lesefenster fremder Threads: dieselbe Drehsperre.
  class Fenster {
   public:
    explicit Fenster(const VelmorObject& objekt) noexcept : sperre_(objekt.sperre_) {
      while (sperre_.exchange(true, std::memory_order_acquire))
        Warte();
    }
    Fenster(const Fenster&) = delete;
    Fenster& operator=(const Fenster&) = delete;
    ~Fenster() { sperre_.store(false, std::memory_order_release); }

   private:
    static void Warte() noexcept;
    std::atomic<bool>& sperre_;
  };

  [[noreturn]] void WirfFremdzugriff() const;
  // Ob ein Speicher einer vererbenden Eigenschaft irgendeine Stufe belegt (das erbte ein Kind),
  // und ob einer die Stufe Geerbt belegt.
  bool HaeltVererbbares() const noexcept;
  bool HaeltGeerbtes() const noexcept;
  // Ein schwacher Verweis auf sich; scheitert für Objekte, die nicht mit Neu entstanden sind.
  Schwach<VelmorObject> SchwachSelbst();
  template <class T>
  [[gnu::noinline]] T LiesFremd(const VelmorProperty<T>& eigenschaft) const;
  template <class T>
  [[noreturn]] static void WirfUngueltig(const VelmorProperty<T>& eigenschaft, const T& wert);

  Speicherliste speicher_;
  Schwach<VelmorObject> eltern_;
  const VelmorObject* eltern_roh_ = nullptr;  // nur zum Vergleich, nie zum Zugriff
  std::uint64_t abostand_ = 0;
  const std::int32_t besitzer_;
  mutable std::atomic<bool> sperre_{false};
};

// ---- Abonnement ------------------------------------------------------------------------------

template <class T>
class VelmorObject::Abmeldung final : public IVerwerfbar {
 public:
  Abmeldung() noexcept = default;
  Abmeldung(Schwach<VelmorObject> objekt, Wertspeicher<T>* speicher,
            std::shared_ptr<const typename Wertspeicher<T>::Beobachtertyp> beobachter) noexcept
      : Objekt(std::move(objekt)), Beobachter(std::move(beobachter)), Speicher(speicher) {}
  Abmeldung(Abmeldung&& a) noexcept
      : Objekt(std::move(a.Objekt)),
        Beobachter(std::move(a.Beobachter)),
        Speicher(std::exchange(a.Speicher, nullptr)) {}
  Abmeldung& operator=(Abmeldung&& a) noexcept {
    Objekt = std::move(a.Objekt);
    Beobachter = std::move(a.Beobachter);
    Speicher = std::exchange(a.Speicher, nullptr);
    return *this;
  }

  bool IstAktiv() const noexcept { return Speicher != nullptr && !Objekt.expired(); }

  void Dispose() override {
    if (!Speicher)
      return;
    const auto objekt = Objekt.lock();
    if (!objekt) {  // mit dem Objekt ist auch das Abonnement vergangen
      Speicher = nullptr;
      return;
    }
    objekt->PruefeZugriff();
    ++objekt->abostand_;
    if (const auto alt = Speicher->Beobachter) {
      for (auto i = alt->size(); i-- > 0;) {
        if ((*alt)[i] != Beobachter)
          continue;
        if (alt->size() == 1) {
          Speicher->Beobachter = nullptr;
        } else {
          auto neu = std::make_shared<typename Wertspeicher<T>::Beobachterliste>();
          neu->reserve(alt->size() - 1);
          for (std::size_t j = 0; j < alt->size(); ++j)
            if (j != i)
              neu->push_back((*alt)[j]);
          Speicher->Beobachter = std::move(neu);
        }
        break;
      }
    }
    Speicher = nullptr;
  }

  Schwach<VelmorObject> Objekt;
  std::shared_ptr<const typename Wertspeicher<T>::Beobachtertyp> Beobachter;
  Wertspeicher<T>* Speicher = nullptr;  // leer, sobald das Abonnement beendet ist
};

// ---- Wertspeicher<T> --------------------------------------------------------------------------

namespace objekt_detail {
[[noreturn]] void WirfStufe(int stufe);
}

template <class T>
const T& Wertspeicher<T>::Lies(Vorrang stufe) const {
  const auto i = static_cast<unsigned>(stufe);
  if (i >= kStufenFaecher)
    objekt_detail::WirfStufe(static_cast<int>(i));
  return Stufen[i];
}

template <class T>
T Wertspeicher<T>::Berechne(VelmorObject& objekt, std::uint8_t maske, Vorrang stufe, const T& wert) const {
  const auto& md = Eigenschaft->Metadata();
  if (maske == 0)
    return md.CoerceDefault && md.Coerce ? md.Coerce(objekt, Standardwert) : Standardwert;
  const unsigned oben = 31u - static_cast<unsigned>(std::countl_zero(static_cast<std::uint32_t>(maske)));
  if (oben != static_cast<unsigned>(stufe) && oben >= kStufenFaecher)
    objekt_detail::WirfStufe(static_cast<int>(oben));
  const T& kandidat = oben == static_cast<unsigned>(stufe) ? wert : Stufen[oben];
  return md.Coerce ? md.Coerce(objekt, kandidat) : kandidat;
}

template <class T>
bool Wertspeicher<T>::Uebernimm(VelmorObject& objekt, T neu, T& alt) {
  alt = Wert;
  if (Wertart<T>::Gleich(alt, neu))
    return false;
  VelmorObject::Fenster fenster(objekt);
  Wert = std::move(neu);
  return true;
}

template <class T>
bool Wertspeicher<T>::Setze(VelmorObject& objekt, Vorrang stufe, const T& wert, T& alt) {
  const auto i = static_cast<unsigned>(stufe);
  if (i >= kStufenFaecher)
    objekt_detail::WirfStufe(static_cast<int>(i));
  // Ohne Coerce ist der wirksame Wert schon der, den Berechne für dieselbe Maske und dieselben
  // Fächer ergäbe: ein Wert, der sein Fach nicht ändert, ändert nichts.
  if (Hat(stufe) && !Eigenschaft->Metadata().Coerce && speicher_detail::Identisch(Stufen[i], wert) &&
      !objekt_detail::ohneAuslassen.load(std::memory_order_relaxed))
    return false;
  const auto maske = static_cast<std::uint8_t>(Maske | (1u << i));
  T neu = Berechne(objekt, maske, stufe, wert);
  const bool geaendert = !Wertart<T>::Gleich(Wert, neu);
  VelmorObject::Fenster fenster(objekt);
  Stufen[i] = wert;
  Maske = maske;
  // Der alte Wert zieht nach alt um: bei geteilten Zeigern zählt so niemand hoch und wieder herunter.
  if (geaendert) {
    alt = std::move(Wert);
    Wert = std::move(neu);
  }
  return geaendert;
}

template <class T>
bool Wertspeicher<T>::SetzeBerechnet(VelmorObject& objekt, Vorrang stufe, const T& wert, T neu,
                                     T& alt) noexcept {
  const auto i = static_cast<unsigned>(stufe);
  const bool geaendert = !Wertart<T>::Gleich(Wert, neu);
  VelmorObject::Fenster fenster(objekt);
  Stufen[i] = wert;
  Maske = static_cast<std::uint8_t>(Maske | (1u << i));
  if (geaendert) {
    alt = std::move(Wert);
    Wert = std::move(neu);
  }
  return geaendert;
}

template <class T>
bool Wertspeicher<T>::Loesche(VelmorObject& objekt, Vorrang stufe, T& alt) {
  const auto i = static_cast<unsigned>(stufe);
  if (i >= kStufenFaecher || !Hat(stufe))
    return false;
  const auto maske = static_cast<std::uint8_t>(Maske & ~(1u << i));
  T neu = Berechne(objekt, maske, stufe, T{});
  const bool geaendert = !Wertart<T>::Gleich(Wert, neu);
  VelmorObject::Fenster fenster(objekt);
  Stufen[i] = T{};
  Maske = maske;
  if (geaendert) {
    alt = std::move(Wert);
    Wert = std::move(neu);
  }
  return geaendert;
}

template <class T>
bool Wertspeicher<T>::BegrenzeNeu(VelmorObject& objekt, T& alt) {
  alt = Wert;
  if (Maske == 0)
    return false;
  return Uebernimm(objekt, Berechne(objekt, Maske, Vorrang{0}, T{}), alt);
}

// ---- VelmorObject: Speicher -------------------------------------------------------------------

template <class T>
inline Wertspeicher<T>* VelmorObject::Finde(const VelmorProperty<T>& eigenschaft) const noexcept {
  const auto pos = Suche(speicher_, eigenschaft.GlobalIndex());
  // Ein Index gehört genau einer Eigenschaft und damit einem T.
  return pos < 0 ? nullptr : static_cast<Wertspeicher<T>*>(speicher_[static_cast<std::size_t>(pos)]);
}

template <class T>
Wertspeicher<T>& VelmorObject::Hole(const VelmorProperty<T>& eigenschaft) {
  const auto pos = Suche(speicher_, eigenschaft.GlobalIndex());
  if (pos >= 0)
    return *static_cast<Wertspeicher<T>*>(speicher_[static_cast<std::size_t>(pos)]);
  auto neu = std::make_unique<Wertspeicher<T>>(eigenschaft, eigenschaft.StandardFuer(*this));
  // Ganz im Fenster: auch das Umziehen der Liste darf kein fremder Leser sehen. Scheitert das
  // Anlegen des Platzes, bleibt sie, wie sie war; das Einfügen wirft nie.
  Fenster fenster(*this);
  if (speicher_.Voll()) [[unlikely]]
    speicher_.Wachse();
  auto& speicher = *neu;
  speicher_.FuegeEin(static_cast<std::size_t>(~pos), neu.release(), eigenschaft.GlobalIndex());
  return speicher;
}

// ---- VelmorObject: Lesen ----------------------------------------------------------------------

template <class T>
T VelmorObject::GetValue(const VelmorProperty<T>* eigenschaft) const {
  if (!eigenschaft) [[unlikely]]
    objekt_detail::WirfNull("eigenschaft");
  if (AktuellerThread() == besitzer_) [[likely]] {
    if (const auto* speicher = Finde(*eigenschaft))
      return speicher->Wert;
    return eigenschaft->StandardFuer(*this);
  }
  return LiesFremd(*eigenschaft);
}

template <class T>
T VelmorObject::LiesFremd(const VelmorProperty<T>& eigenschaft) const {
  {
    Fenster fenster(*this);
    if (const auto* speicher = Finde(eigenschaft))
      return speicher->Wert;
  }
  return eigenschaft.StandardFuer(*this);
}

template <class T>
bool VelmorObject::TryReadLocalValue(const VelmorProperty<T>* eigenschaft, T& wert) const {
  if (!eigenschaft)
    throw base::ArgumentNullFehler("eigenschaft");
  const bool fremd = AktuellerThread() != besitzer_;
  auto lies = [&]() -> bool {
    if (const auto* speicher = Finde(*eigenschaft); speicher && speicher->Hat(Vorrang::Lokal)) {
      wert = speicher->Lies(Vorrang::Lokal);
      return true;
    }
    return false;
  };
  bool gefunden;
  if (fremd) {
    Fenster fenster(*this);
    gefunden = lies();
  } else {
    gefunden = lies();
  }
  if (!gefunden)
    wert = T{};
  return gefunden;
}

// ---- VelmorObject: Schreiben ------------------------------------------------------------------

template <class T>
void VelmorObject::WirfUngueltig(const VelmorProperty<T>& eigenschaft, const T& wert) {
  throw base::ArgumentFehler(
      "Der Wert „" + Wertart<T>::Text(wert) + "“ ist für " + eigenschaft.ToString() + " ungültig.", "wert");
}

template <class T>
void VelmorObject::SetValue(const VelmorProperty<T>* eigenschaft, const std::type_identity_t<T>& wert,
                            Vorrang stufe) {
  if (!eigenschaft)
    throw base::ArgumentNullFehler("eigenschaft");
  PruefeZugriff();
  PruefeSetzbar(stufe);
  PruefeSchreibbar(*eigenschaft);
  SetzeGeprueft(*eigenschaft, wert, stufe);
}

template <class T>
void VelmorObject::SetValueIn(Wertspeicher<T>& speicher, const std::type_identity_t<T>& wert, Vorrang stufe) {
  const VelmorProperty<T>& eigenschaft = *speicher.Eigenschaft;
  PruefeZugriff();
  PruefeSetzbar(stufe);
  PruefeSchreibbar(eigenschaft);
  SetzeGeprueft(eigenschaft, wert, stufe, &speicher);
}

template <class T>
void VelmorObject::SetValue(const VelmorPropertyKey<T>* schluessel, const std::type_identity_t<T>& wert) {
  if (!schluessel || !schluessel->Property)
    throw base::ArgumentNullFehler("schluessel");
  PruefeZugriff();
  SetzeGeprueft(*schluessel->Property, wert, Vorrang::Lokal);
}

template <class T>
void VelmorObject::ClearValue(const VelmorPropertyKey<T>* schluessel) {
  if (!schluessel || !schluessel->Property)
    throw base::ArgumentNullFehler("schluessel");
  PruefeZugriff();
  LoescheStufe(*schluessel->Property, Vorrang::Lokal, -1);
}

template <class T>
void VelmorObject::CoerceValue(const VelmorProperty<T>* eigenschaft) {
  if (!eigenschaft)
    throw base::ArgumentNullFehler("eigenschaft");
  PruefeZugriff();
  auto* speicher = Finde(*eigenschaft);
  if (!speicher)
    return;
  T alt;
  if (speicher->BegrenzeNeu(*this, alt)) {
    SignalArgs::Abschnitt abschnitt;
    MeldeInnen(*speicher, alt, -1);
  }
}

template <class T>
void VelmorObject::SetzeGeprueft(const VelmorProperty<T>& eigenschaft, const T& wert, Vorrang stufe,
                                 Wertspeicher<T>* speicher) {
  const auto& pruefe = eigenschaft.Metadata().Validate;
  if (pruefe && !pruefe(wert))
    WirfUngueltig(eigenschaft, wert);
  SetzeStufeIn(speicher ? *speicher : Hole(eigenschaft), wert, stufe, -1);
}

template <class T>
void VelmorObject::SetzeStufe(const VelmorProperty<T>& eigenschaft, const T& wert, Vorrang stufe,
                              std::int32_t tiefe) {
  SetzeStufeIn(Hole(eigenschaft), wert, stufe, tiefe);
}

template <class T>
void VelmorObject::SetzeStufeIn(Wertspeicher<T>& speicher, const T& wert, Vorrang stufe, std::int32_t tiefe) {
  T alt;
  bool geaendert;
  try {
    geaendert = speicher.Setze(*this, stufe, wert, alt);
  } catch (...) {
    // Vom Baum gereicht: der Fehler gehört keinem Aufrufer, der ihn erwartet; ein Handler darf ihn
    // verschlucken, dann bleibt diese Stufe, wie sie war.
    if (tiefe < 0 || !Anwendung::Melde(std::current_exception()))
      throw;
    return;
  }
  if (geaendert)
    Melde(speicher, alt, tiefe);
}

template <class T>
void VelmorObject::LoescheStufe(const VelmorProperty<T>& eigenschaft, Vorrang stufe, std::int32_t tiefe) {
  auto* speicher = Finde(eigenschaft);
  if (!speicher)
    return;
  T alt;
  bool geaendert;
  try {
    geaendert = speicher->Loesche(*this, stufe, alt);
  } catch (...) {
    if (tiefe < 0 || !Anwendung::Melde(std::current_exception()))
      throw;
    return;
  }
  if (geaendert)
    Melde(*speicher, alt, tiefe);
}

template <class T>
VelmorObject::Abmeldung<T> VelmorObject::Abonniere(const VelmorProperty<T>* eigenschaft,
                                                   typename Wertspeicher<T>::Beobachtertyp beobachter) {
  if (!eigenschaft)
    throw base::ArgumentNullFehler("eigenschaft");
  if (!beobachter)
    throw base::ArgumentNullFehler("beobachter");
  PruefeZugriff();
  auto selbst = SchwachSelbst();
  auto eintrag = std::make_shared<const typename Wertspeicher<T>::Beobachtertyp>(std::move(beobachter));
  auto& speicher = Hole(*eigenschaft);
  auto liste = speicher.Beobachter
                   ? std::make_shared<typename Wertspeicher<T>::Beobachterliste>(*speicher.Beobachter)
                   : std::make_shared<typename Wertspeicher<T>::Beobachterliste>();
  liste->push_back(eintrag);
  speicher.Beobachter = std::move(liste);
  ++abostand_;
  return Abmeldung<T>(std::move(selbst), &speicher, std::move(eintrag));
}

// ---- VelmorObject: Melden und Vererben --------------------------------------------------------

template <class T>
void VelmorObject::Melde(Wertspeicher<T>& speicher, const T& alt, std::int32_t tiefe) {
  SignalArgs::Abschnitt abschnitt;
  MeldeInnen(speicher, alt, tiefe);
}

template <class T>
void VelmorObject::MeldeInnen(Wertspeicher<T>& speicher, const T& alt, std::int32_t tiefe) {
  const VelmorProperty<T>& eigenschaft = *speicher.Eigenschaft;
  std::exception_ptr gefangen;
  if (eigenschaft.Inherits() && Vorabladen())
    LadeErbenVor();  // die Kinder kommen, während die Rückrufe laufen

  // Der neue Wert, wie ihn die Rückrufe sehen, wird nur kopiert, wenn einer da ist: ohne
  // Änderungsrückruf steht er bis zum Blick auf die Beobachter unverändert im Speicher.
  const auto& geaendert = eigenschaft.Metadata().Changed;
  if (geaendert || speicher.Beobachter) {
    const T neu = speicher.Wert;
    try {
      if (geaendert)
        geaendert(*this, alt, neu);
      // Erst nach dem Änderungsrückruf gelesen; dieser Stand wird zu Ende gerufen.
      if (const auto liste = speicher.Beobachter)
        for (const auto& beobachter : *liste)
          (*beobachter)(*this, alt, neu);
    } catch (...) {
      auto fehler = std::current_exception();
      if (!SignalArgs::MeldeEinmal(fehler))
        gefangen = std::move(fehler);
    }
  }

  if (eigenschaft.Inherits() && tiefe + 1 < kMaxBaumtiefe)
    VererbeAnKinder(speicher, tiefe, gefangen);

  if (gefangen)
    std::rethrow_exception(gefangen);
}

template <class T>
void VelmorObject::VererbeAnKinder(Wertspeicher<T>& speicher, std::int32_t tiefe,
                                   std::exception_ptr& gefangen) {
  const VelmorProperty<T>& eigenschaft = *speicher.Eigenschaft;
  KinderStand stand = NimmVererbungsStand();
  struct Rueckgabe {
    VelmorObject& objekt;
    const KinderStand& stand;
    ~Rueckgabe() {
      if (stand.Marke != 0)
        (stand.Besitzer ? *stand.Besitzer : objekt).GibVererbungsStand(stand);
    }
  } rueckgabe{*this, stand};
  const bool mitListe = stand.Liste != nullptr;
  const std::int32_t anzahl = mitListe ? stand.Anzahl : VererbungsKinderAnzahl();
  for (std::int32_t i = 0; i < anzahl; ++i) {
    if (mitListe)
      objekt_detail::LadeKinderVor(*stand.Liste, i, anzahl);
    VelmorObject* kind;
    try {
      kind = mitListe ? stand.Item(i) : VererbungsKind(i);
    } catch (...) {
      auto fehler = std::current_exception();
      if (!SignalArgs::MeldeEinmal(fehler) && !gefangen)
        gefangen = std::move(fehler);
      continue;
    }
    if (!kind || !kind->IstVererbungsKindVon(*this))
      continue;
    try {
      // Maske und Wert je Kind neu gelesen: ein Rückruf kann den Elter inzwischen geändert haben.
      if (speicher.Maske != 0) {
        const T wert = speicher.Wert;
        const auto weitergabe = eigenschaft.Metadata().Weitergabe;
        if (!weitergabe || !weitergabe(*this, *kind, wert, tiefe + 1))
          kind->SetzeStufe(eigenschaft, wert, Vorrang::Geerbt, tiefe + 1);
      } else {
        kind->LoescheStufe(eigenschaft, Vorrang::Geerbt, tiefe + 1);
      }
    } catch (...) {
      // Schon dort gemeldet, wo er entstand.
      if (!gefangen)
        gefangen = std::current_exception();
    }
  }
}

// ---- VelmorProperty<T> ------------------------------------------------------------------------

template <class T>
T VelmorProperty<T>::Standard(const ::velmor::ui::Typ* typ, std::span<const Ueberschreibung> liste) const {
  for (const auto* t = typ; t && t != &OwnerType(); t = t->Basis())
    for (const auto& eintrag : liste)
      if (eintrag.Typ == t)
        return eintrag.Standardwert;
  return metadata_.DefaultValue;
}

template <class T>
T VelmorProperty<T>::StandardFuer(const VelmorObject& objekt) const {
  const auto liste = Ueberschreibungen();
  if (liste.empty()) [[likely]]
    return metadata_.DefaultValue;
  return Standard(&objekt.TypVon(), liste);
}

template <class T>
T VelmorProperty<T>::GetDefaultValue(const ::velmor::ui::Typ* forType) const {
  if (!forType)
    throw base::ArgumentNullFehler("forType");
  return Standard(forType, Ueberschreibungen());
}

template <class T>
void VelmorProperty<T>::OverrideMetadata(const ::velmor::ui::Typ* forType, const T& defaultValue) const {
  if (!forType)
    throw base::ArgumentNullFehler("forType");
  if (!forType->IstEin(VelmorObject::KlassenTyp()) || (!IsAttached() && !forType->IstEin(OwnerType())))
    throw base::ArgumentFehler(forType->Name() + " trägt die Eigenschaft " + ToString() + " nicht.",
                               "forType");
  if (forType == &OwnerType())
    throw base::ArgumentFehler(
        "Für " + forType->Name() + " gilt der registrierte Standardwert von " + ToString() + ".", "forType");
  if (metadata_.Validate && !metadata_.Validate(defaultValue))
    throw base::ArgumentFehler(
        "Der Standardwert „" + Wertart<T>::Text(defaultValue) + "“ ist für " + ToString() + " ungültig.",
        "defaultValue");
  std::lock_guard sperre(Sperre());
  const auto* alt = ueberschreibungen_.load(std::memory_order_relaxed);
  if (alt)
    for (const auto& eintrag : *alt)
      if (eintrag.Typ == forType)
        throw base::UngueltigeOperationFehler("Der Standardwert von " + ToString() + " ist für " +
                                              forType->Name() + " schon überschrieben.");
  auto neu = alt ? std::make_unique<Liste>(*alt) : std::make_unique<Liste>();
  neu->push_back({forType, defaultValue});
  archiv_.reserve(archiv_.size() + 1);
  ueberschreibungen_.store(neu.get(), std::memory_order_release);
  archiv_.push_back(std::move(neu));
}

template <class T>
const PropertyMetadata<T>& VelmorProperty<T>::Gepruefte(std::string_view name,
                                                        const PropertyMetadata<T>* metadata) {
  if (!metadata)
    throw base::ArgumentNullFehler("metadata");
  if (metadata->Validate && !metadata->Validate(metadata->DefaultValue))
    throw base::ArgumentFehler(
        "Der Standardwert von „" + std::string(name) + "“ besteht die eigene Validierung nicht.", "metadata");
  return *metadata;
}

template <class T>
void VelmorProperty<T>::LoescheStufe(VelmorObject& objekt, Vorrang stufe, std::int32_t tiefe) const {
  objekt.LoescheStufe(*this, stufe, tiefe);
}

template <class T>
void VelmorProperty<T>::UebernimmVon(VelmorObject* eltern, VelmorObject& kind, std::int32_t tiefe) const {
  const Wertspeicher<T>* speicher = eltern ? eltern->Finde(*this) : nullptr;
  if (speicher && speicher->Maske != 0) {
    const T wert = speicher->Wert;
    kind.SetzeStufe(*this, wert, Vorrang::Geerbt, tiefe);
  } else {
    kind.LoescheStufe(*this, Vorrang::Geerbt, tiefe);
  }
}

template <class T>
std::unique_ptr<IVerwerfbar> VelmorProperty<T>::Abonniere(VelmorObject& objekt,
                                                          std::function<void()> geaendert) const {
  auto abmeldung = objekt.Abonniere<T>(
      this, [geaendert = std::move(geaendert)](VelmorObject&, const T&, const T&) { geaendert(); });
  return std::make_unique<VelmorObject::Abmeldung<T>>(std::move(abmeldung));
}

namespace objekt_detail {
template <class T>
struct IstOptional : std::false_type {};
template <class U>
struct IstOptional<std::optional<U>> : std::true_type {
  using Innen = U;
};
template <class T>
struct IstZeiger : std::false_type {};
template <class U>
struct IstZeiger<std::shared_ptr<U>> : std::true_type {
  using Ziel = U;
};
}  // namespace objekt_detail

// Die untypisierte Form eines Werts, wie LiesAus sie liefert und SchreibeIn sie annimmt: UI-Objekte
// als Ref<VelmorObject> (keins als leerer Wert), alles andere unverändert.
template <class T>
std::any Untypisiert(T wert) {
  if constexpr (objekt_detail::IstZeiger<T>::value &&
                std::is_base_of_v<VelmorObject, typename objekt_detail::IstZeiger<T>::Ziel>) {
    if (!wert)
      return {};
    return std::any(Ref<VelmorObject>(std::move(wert)));
  } else {
    return std::any(std::move(wert));
  }
}

template <class T>
std::any VelmorProperty<T>::LiesAus(const VelmorObject& objekt) const {
  T wert = objekt.GetValue(this);
  if constexpr (objekt_detail::IstZeiger<T>::value) {
    return Untypisiert(std::move(wert));
  } else if constexpr (objekt_detail::IstOptional<T>::value) {
    if (!wert)
      return {};
    return std::any(std::move(*wert));
  } else {
    return std::any(std::move(wert));
  }
}

template <class T>
void VelmorProperty<T>::SchreibeIn(VelmorObject& objekt, const std::any& wert) const {
  auto falsch = [&]() {
    return base::ArgumentFehler(
        "Der Wert passt nicht zu " + ToString() + " (" + std::string(AnzeigeName<T>()) + ").", "wert");
  };
  if constexpr (objekt_detail::IstOptional<T>::value) {
    using U = typename objekt_detail::IstOptional<T>::Innen;
    if (!wert.has_value())
      return objekt.SetValue(this, T{}, Vorrang::Lokal);
    if (const U* innen = std::any_cast<U>(&wert))
      return objekt.SetValue(this, T{*innen}, Vorrang::Lokal);
    throw falsch();
  } else if constexpr (objekt_detail::IstZeiger<T>::value) {
    using U = typename objekt_detail::IstZeiger<T>::Ziel;
    if (!wert.has_value())
      return objekt.SetValue(this, T{}, Vorrang::Lokal);
    if (const T* genau = std::any_cast<T>(&wert))
      return objekt.SetValue(this, *genau, Vorrang::Lokal);
    if constexpr (std::is_base_of_v<VelmorObject, U>) {
      // Die untypisierte Form: angenommen, wenn die Klasse des Objekts U ist oder davon abgeleitet.
      if (const auto* obj = std::any_cast<Ref<VelmorObject>>(&wert)) {
        if (!*obj)
          return objekt.SetValue(this, T{}, Vorrang::Lokal);
        if ((*obj)->TypVon().IstEin(U::KlassenTyp()))
          return objekt.SetValue(this, std::static_pointer_cast<U>(*obj), Vorrang::Lokal);
      }
    }
    throw falsch();
  } else {
    if (const T* genau = std::any_cast<T>(&wert))
      return objekt.SetValue(this, *genau, Vorrang::Lokal);
    throw falsch();
  }
}

}  // namespace velmor::ui
