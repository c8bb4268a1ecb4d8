/*
 * Replays the recorded commands of a scene and turns them into a flat display list. Spiele hands
 * each command to a Spieler, which checks the operands with Passt or Ist, reads them with G, and
 * then changes the current state or appends an element carrying the style in force. Clips open
 * groups, and a state must close its own groups before another state replaces it. Layers collect
 * their elements in lists of their own, and Abschluss, called last, closes whatever is still open
 * and joins these lists with the root list. A command that cannot be mapped does not stop the
 * replay but is counted as a finding.
 */
#include "documents/SzenenAbspieler.h"

#include "base/Fehler.h"
#include "base/Utf.h"

#include <algorithm>
#include <cmath>

namespace velmor::documents {

namespace {

using Elemente = std::vector<std::shared_ptr<const AnzeigeElement>>;

using B = Szenenbefehlsart;

using A = Befehlsblick;

// Lets Ist decide at compile time whether an operand type also needs a null check.
template <class T>
struct IstZeiger : std::false_type {};
template <class T>
struct IstZeiger<std::shared_ptr<T>> : std::true_type {};

// Genau der erwartete Typ; ein Nullzeiger passt nie.
template <class T>
bool Ist(const A& a, std::size_t i) {
  if (a.Typ(i) != A::kTyp<T>)
    return false;
  // The branch has to be constexpr: for a type such as double the call to get() on the operand
  // would not compile.
  if constexpr (IstZeiger<T>::value)
    return std::get_if<T>(&static_cast<const OperandWert&>(a.Halter(i)))->get() != nullptr;
  else
    return true;
}

// Checks the operand count and then each type in order. With mindestens set, extra operands at the
// end are accepted and not looked at.
template <class... T>
bool Passt(const A& a, bool mindestens = false) {
  // The count is settled first, so the fold below does not ask for an operand past the end.
  if (mindestens ? a.size() < sizeof...(T) : a.size() != sizeof...(T))
    return false;
  std::size_t i = 0;
  // A fold over && runs from left to right, so i++ pairs the first type with operand 0, the second
  // with operand 1, and stops at the first mismatch.
  return (Ist<T>(a, i++) && ...);
}

// Der Operand in seinem geprüften Typ: Zahlen und Aufzählungen als Wert, Texte als Blick, alles
// andere aus seinem Halter.
template <class T>
decltype(auto) G(const A& a, std::size_t i) {
  // The operand must have passed Ist for the same T beforehand: the last branch dereferences
  // get_if, which yields null for any other alternative.
  if constexpr (std::is_same_v<T, std::string>)
    return a.Text(i);
  else if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= 8)
    return a.Wert<T>(i);
  else
    return static_cast<const T&>(*std::get_if<T>(&static_cast<const OperandWert&>(a.Halter(i))));
}

double D(const A& a, std::size_t i) {
  return G<double>(a, i);
}

// Reads four consecutive numbers starting at operand ab; the caller must have checked them as
// double.
Zahlenliste Vier(const A& a, std::size_t ab) {
  return Liste({D(a, ab), D(a, ab + 1), D(a, ab + 2), D(a, ab + 3)});
}

// A layer that has begun but not ended. While it is the innermost one, ziel_ points into its list.
struct Ebene {
  // The list that received elements before this layer began; EbeneEnde makes it the target again.
  Elemente* vorher;
  std::int64_t schluessel;
  bool unterlage;
  // Held on the heap so that its address stays the same when the Ebene is moved or ebenen_ grows,
  // because ziel_ keeps a raw pointer to it.
  std::unique_ptr<Elemente> liste;
  // Die Tiefe des Zustandsstapels mit dem Zustand, den die Ebene beim Beginn gesichert hat.
  std::size_t tiefe;
};

// A closed layer waiting for Abschluss, which sorts by schluessel and, where keys are equal, by
// nummer, the order of closing.
struct FertigeEbene {
  std::unique_ptr<Elemente> liste;
  std::int64_t schluessel;
  std::int32_t nummer;
};

// Holds the whole replay state. ziel_ points to wurzel_ or to the list of the innermost open
// layer, and jetzt_.Gruppen counts the clips opened since the state was last saved. As ziel_ may
// point into the object itself, a Spieler has to stay where it was built.
class Spieler {
 public:
  Spieler(const FontLibrary* katalog, std::size_t erwartet) : katalog_(katalog) {
    wurzel_.reserve(erwartet);
    pfad_.reserve(8);
  }

  void Befehl(const Befehlsblick& a);
  Elemente Abschluss();
  Fundliste& Funde() { return funde_; }

 private:
  // Numbers the elements in order of creation and gives each the current style, so state changes
  // must come before the call.
  template <class E>
  std::shared_ptr<E> Neu() {
    auto e = std::make_shared<E>(zaehler_++, jetzt_.Stil);
    return e;
  }
  void Gib(std::shared_ptr<const AnzeigeElement> e) { ziel_->push_back(std::move(e)); }
  void Fund(std::string text) { ++funde_[std::move(text)]; }
  void NichtAbgebildet(std::string_view name) {
    Fund("Szenenbefehl '" + std::string(name) + "' wird noch nicht abgebildet");
  }

  void Zurueck();
  // The group ends go to the current target, so this must run while ziel_ is still the list in
  // which the clips were opened.
  void Schliesse(std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i)
      Gib(Neu<AnzeigeGruppenEnde>());
  }
  // The order matters: m is the receiver and the matrix so far the argument. Swapping them would
  // change the result, for instance for a translation after a scale.
  void Verkette(const AnzeigeMatrix& m) { jetzt_.Stil.Matrix = m.Dann(jetzt_.Stil.Matrix); }
  void Pfad(bool fuellen, bool konturieren, bool geradeUngerade);
  void BeschneidePfad(bool geradeUngerade);
  void BeschneideRechteck(Zahlenliste werte);
  void Form(AnzeigeFormArt art, Zahlenliste werte, bool fuellen, bool konturieren);
  void Bild(const Bytebereich& bytes, const ImagePlacement& platz);
  void Svg(const A& a, bool einpassen);
  AnzeigeFarbe Farbe(const Farbraum& raum, std::span<const double> komponenten);
  std::shared_ptr<const AnzeigeVerlauf> Anzeige(const Verlauf& verlauf);
  template <class Z, class Q>
  std::shared_ptr<Z> Uebertrage(const Q& v);
  Haltliste Halte(const Farbraum& raum, const std::vector<ColorStop>& stopps);
  void Wort(std::string_view text, const TextStyle& stil, double x, double y);
  void Lauf(std::string_view text, const TextStyle& stil, std::shared_ptr<const fonts::PhysicalFont> schrift,
            fonts::StandardFont standard, double x, double y, double breite);
  void EbeneEnde();

  // Not owned; the scene keeps the catalog alive while Spiele runs.
  const FontLibrary* katalog_;
  Fundliste funde_;
  Elemente wurzel_;
  // Shared by Save and EbeneBeginn; the tiefe of an open layer tells which entries lie inside it.
  std::vector<Abspielzustand> stapel_;
  std::vector<Ebene> ebenen_;
  std::vector<FertigeEbene> unten_, oben_;
  // Not part of the saved state: Save and Restore leave a path under construction untouched.
  // Painting or clipping with it empties it.
  std::vector<PfadSchritt> pfad_;
  Elemente* ziel_ = &wurzel_;
  // Length of wurzel_ at the latest MarkUnderlayStart, or -1 while there was none.
  std::int32_t marke_ = -1;
  std::int32_t ebenenZaehler_ = 0;
  std::int32_t zaehler_ = 0;
  Abspielzustand jetzt_;
};

// Returns the matching entry of the table, compared exactly and with case, or null for an unlisted
// name or an operand that is not text. The result points to static storage and so outlives the
// command.
const char* Mischmodus(const A& a, std::size_t i) {
  static constexpr const char* kNamen[] = {
      "Multiply",  "Screen",     "Overlay",   "Darken", "Lighten",    "ColorDodge", "ColorBurn", "HardLight",
      "SoftLight", "Difference", "Exclusion", "Hue",    "Saturation", "Color",      "Luminosity"};
  if (a.Typ(i) != A::kTyp<std::string>)
    return nullptr;
  const std::string_view text = a.Text(i);
  for (const char* n : kNamen)
    if (text == n)
      return n;
  return nullptr;
}

// Limits to 0 through 1, so 1.5 becomes 1 and -0.2 becomes 0. NaN and infinities count as fully
// opaque and are caught first, since clamp is no guard against NaN.
double Deckkraft(double v) {
  if (!std::isfinite(v))
    return 1;
  return std::clamp(v, 0.0, 1.0);
}

void Spieler::Zurueck() {
  // Must come before jetzt_ is replaced, because the count lives in it. Save, two clips and
  // Restore give two group ends here.
  Schliesse(jetzt_.Gruppen);
  // Equal depth means that the top entry is the one the layer saved. With a layer begun on an
  // empty stack, tiefe is 1: a Save raises the size to 2, the first Restore pops back to 1, and a
  // second one lands here.
  if (!ebenen_.empty() && stapel_.size() == ebenen_.back().tiefe) {
    // Ein Restore ohne Save innerhalb einer Ebene holt den Zustand vom Ebenenbeginn zurück, statt ihn
    // zu verbrauchen: sonst schlössen Gruppenenden in der Ebene Clips ausserhalb und die Klammern
    // gerieten beim Verschieben der Ebene durcheinander.
    jetzt_ = Abspielzustand{stapel_.back().Stil, 0};
    return;
  }
  // A surplus Restore outside any layer falls back to the default state, matrix included.
  if (stapel_.empty()) {
    jetzt_ = Abspielzustand{};
  } else {
    jetzt_ = std::move(stapel_.back());
    stapel_.pop_back();
  }
}

// Paints the current path and consumes it. An empty path yields neither an element nor a finding.
void Spieler::Pfad(bool fuellen, bool konturieren, bool geradeUngerade) {
  if (!pfad_.empty()) {
    auto e = Neu<AnzeigeForm>();
    e->Art = AnzeigeFormArt::Pfad;
    // Eine Kopie in genauer Grösse; der aktuelle Pfad behält seinen Platz für den nächsten.
    e->Pfad = std::make_shared<const std::vector<PfadSchritt>>(pfad_.begin(), pfad_.end());
    e->Fuellen = fuellen;
    e->Konturieren = konturieren;
    e->GeradeUngerade = geradeUngerade && fuellen;
    Gib(std::move(e));
  }
  pfad_.clear();
}

// Unlike Pfad, an empty path still produces an element here, so that the number of clips and the
// number of group ends agree.
void Spieler::BeschneidePfad(bool geradeUngerade) {
  auto e = Neu<AnzeigeBeschneidung>();
  e->Art = AnzeigeFormArt::Pfad;
  e->Pfad = pfad_.empty() ? LeererPfad()
                          : std::make_shared<const std::vector<PfadSchritt>>(pfad_.begin(), pfad_.end());
  e->GeradeUngerade = geradeUngerade;
  pfad_.clear();
  Gib(std::move(e));
  // Owes one group end, which Zurueck, EbeneEnde or Abschluss pays when this state ends.
  ++jetzt_.Gruppen;
}

void Spieler::BeschneideRechteck(Zahlenliste werte) {
  auto e = Neu<AnzeigeBeschneidung>();
  e->Art = AnzeigeFormArt::Rechteck;
  e->Werte = std::move(werte);
  Gib(std::move(e));
  ++jetzt_.Gruppen;
}

// Draws from its own values and leaves pfad_ alone, so a path begun earlier survives a line or
// rectangle in between.
void Spieler::Form(AnzeigeFormArt art, Zahlenliste werte, bool fuellen, bool konturieren) {
  auto e = Neu<AnzeigeForm>();
  e->Art = art;
  e->Werte = std::move(werte);
  e->Fuellen = fuellen;
  e->Konturieren = konturieren;
  Gib(std::move(e));
}

void Spieler::Bild(const Bytebereich& bytes, const ImagePlacement& platz) {
  auto e = Neu<AnzeigeBild>();
  e->Bytes = bytes;
  e->Platzierung = platz;
  Gib(std::move(e));
}

// Only records the bytes and the frame; nothing is parsed here. It reads the first five operands,
// which the caller must have checked.
void Spieler::Svg(const A& a, bool einpassen) {
  auto e = Neu<AnzeigeSvg>();
  e->Bytes = G<Bytebereich>(a, 0);
  e->X = D(a, 1);
  e->Y = D(a, 2);
  e->Breite = D(a, 3);
  e->Hoehe = D(a, 4);
  e->Einpassen = einpassen;
  Gib(std::move(e));
}

AnzeigeFarbe Spieler::Farbe(const Farbraum& raum, std::span<const double> komponenten) {
  // typeid demands exactly this class, so a derived colour space also takes the fallback. Each
  // call counts a finding: a gradient with three stops and four components in another space adds 1
  // + 2 * 8 = 17.
  if (typeid(raum) == typeid(GeraeteFarbraum))
    return AnzeigeFarbe::Aus(komponenten);
  Fund("Farbraum '" + std::string(raum.Artname()) + "' als Schwarz gezeigt");
  return {};
}

// Needs at least one stop, since the first is read unconditionally. Two stops at 0 and 1 with four
// components give nine entries at 0, 0.125, 0.25 and so on up to 1; with other component counts
// the stops are carried over one for one.
Haltliste Spieler::Halte(const Farbraum& raum, const std::vector<ColorStop>& stopps) {
  // CMYK verläuft in Geräteform nicht geradlinig in RGB: acht Zwischenhalte je Abschnitt.
  const int n = raum.Komponenten() == 4 ? 8 : 1;
  std::vector<AnzeigeHalt> halte;
  halte.reserve(1 + (stopps.size() - 1) * n);
  halte.push_back({stopps[0].Position(), Farbe(raum, stopps[0].Components()), stopps[0].Opacity()});
  std::vector<double> mitte;
  for (std::size_t i = 1; i < stopps.size(); ++i) {
    const auto& a = stopps[i - 1];
    const auto& b = stopps[i];
    for (int j = 1; j <= n; ++j) {
      // Starts at j = 1 because the beginning of the section is already in the list, and reaches 1
      // at j = n, which is the stop b.
      const double t = static_cast<double>(j) / n;
      mitte.resize(b.Components().size());
      for (std::size_t k = 0; k < mitte.size(); ++k) {
        // The component count follows the later stop; a component that the earlier stop lacks is
        // taken as 0.
        const double ka = k < a.Components().size() ? a.Components()[k] : 0;
        mitte[k] = ka + (b.Components()[k] - ka) * t;
      }
      halte.push_back({a.Position() + (b.Position() - a.Position()) * t, Farbe(raum, mitte),
                       a.Opacity() + (b.Opacity() - a.Opacity()) * t});
    }
  }
  return std::make_shared<const std::vector<AnzeigeHalt>>(std::move(halte));
}

// Carries over the fields that both gradient kinds have in common; Anzeige adds R0 and R1 for a
// KreisVerlauf.
template <class Z, class Q>
std::shared_ptr<Z> Spieler::Uebertrage(const Q& v) {
  auto z = std::make_shared<Z>();
  z->Halte = Halte(*v.Farbraum, *v.Stopps);
  z->ErweiterungAnfang = v.ErweiterungAnfang;
  z->ErweiterungEnde = v.ErweiterungEnde;
  z->X0 = v.X0;
  z->Y0 = v.Y0;
  z->X1 = v.X1;
  z->Y1 = v.Y1;
  return z;
}

// The exact type comparison is what makes the static_cast valid. Other kinds are counted as a
// finding and give null, upon which the callers leave everything as it was.
std::shared_ptr<const AnzeigeVerlauf> Spieler::Anzeige(const Verlauf& verlauf) {
  if (typeid(verlauf) == typeid(AchsenVerlauf))
    return Uebertrage<AnzeigeAchsenVerlauf>(static_cast<const AchsenVerlauf&>(verlauf));
  if (typeid(verlauf) == typeid(KreisVerlauf)) {
    const auto& v = static_cast<const KreisVerlauf&>(verlauf);
    auto k = Uebertrage<AnzeigeKreisVerlauf>(v);
    k->R0 = v.R0;
    k->R1 = v.R1;
    return k;
  }
  Fund("Verlauf '" + std::string(verlauf.Artname()) + "' wird noch nicht abgebildet");
  return nullptr;
}

// Appends one text run. A null schrift leaves only standard to name the font, and breite is
// measured by the caller because the measuring font may differ from the one named here.
void Spieler::Lauf(std::string_view text, const TextStyle& stil,
                   std::shared_ptr<const fonts::PhysicalFont> schrift, fonts::StandardFont standard, double x,
                   double y, double breite) {
  if (text.empty())
    return;
  auto e = Neu<AnzeigeText>();
  e->Text = text;
  e->X = x;
  e->Grundlinie = y;
  e->Groesse = stil.FontSize;
  e->Farbe = AnzeigeFarbe::Aus(stil.Color);
  e->Darstellung = stil.RenderMode;
  e->Schrift = std::move(schrift);
  e->Standard = standard;
  e->Breite = breite;
  Gib(std::move(e));
}

// Picks the font by precedence: FontName, then EmbeddedFont, then the standard font of the style.
void Spieler::Wort(std::string_view text, const TextStyle& stil, double x, double y) {
  if (text.empty())
    return;
  if (stil.FontName) {
    std::shared_ptr<const ResolvedFont> schrift;
    // These two exception types mean the same as a null result, namely no usable font; any other
    // exception ends the replay.
    try {
      schrift = StyleFontResolver::ResolveCatalogFont(*stil.FontName, katalog_);
    } catch (const base::UngueltigeOperationFehler&) {
    } catch (const base::ArgumentFehler&) {
    }
    if (!schrift) {
      Fund("Katalogschrift nicht auflösbar, Ersatzschrift");
      // Only the measuring uses this copy without the font name; size, colour and render mode of
      // the run still come from stil.
      auto ersatz = stil.Clone();
      ersatz.FontName.reset();
      Lauf(text, stil, nullptr, stil.Font, x, y, TextSatz::Breite(&ersatz, text, nullptr));
      return;
    }
    // Ein Katalog gibt eine Schrift, die nur misst: gesetzt wird der Lauf in der Standardschrift des Stils.
    Lauf(text, stil, nullptr, stil.Font, x, y, schrift->Measure(base::Utf8ZuUtf16(text), stil.FontSize));
    return;
  }
  if (stil.EmbeddedFont) {
    const auto& schrift = stil.EmbeddedFont;
    const double breite = schrift->Measure(base::Utf8ZuUtf16(text), stil.FontSize);
    // Only a font of kind Eingebettet travels with the run; for other kinds just their Face is
    // passed on.
    Lauf(text, stil, schrift->Kind() == fonts::PhysicalFont::Art::Eingebettet ? schrift : nullptr,
         schrift->Face(), x, y, breite);
    return;
  }
  Lauf(text, stil, nullptr, stil.Font, x, y, MissInStandardschrift(stil.Font, text, stil.FontSize));
}

// Ends the innermost layer; the caller ensures that there is one. The finished list goes to unten_
// or oben_, not into the surrounding layer, so nested layers are sorted independently of their
// parent.
void Spieler::EbeneEnde() {
  // Auch die in der Ebene offen gebliebenen Zustände enden mit ihr, samt ihren Clips.
  while (stapel_.size() > ebenen_.back().tiefe)
    Zurueck();
  Ebene ebene = std::move(ebenen_.back());
  ebenen_.pop_back();
  // ziel_ still points to the layer's list, whose address survived the move, so these group ends
  // land inside the layer.
  Schliesse(jetzt_.Gruppen);
  // Fetches the state saved by EbeneBeginn, the entry that Zurueck leaves on the stack while the
  // layer is open.
  jetzt_ = std::move(stapel_.back());
  stapel_.pop_back();
  (ebene.unterlage ? unten_ : oben_).push_back({std::move(ebene.liste), ebene.schluessel, ebenenZaehler_++});
  ziel_ = ebene.vorher;
}

// In the switch, return means the command is dealt with, while break means its operands do not fit
// or it has no mapping; every break leads to the finding at the end.
void Spieler::Befehl(const Befehlsblick& a) {
  if (a.Art() == Szenenbefehlsart::Fremd || !a.HatListe()) {
    NichtAbgebildet(a.Name());
    return;
  }
  using L = Zahlenliste;
  using R = std::shared_ptr<const Farbraum>;
  using V = std::shared_ptr<const Verlauf>;
  auto& stil = jetzt_.Stil;
  const B wirkung = a.Art();
  switch (wirkung) {
    case B::Save:
      if (!a.empty())
        break;
      stapel_.push_back(jetzt_);
      // The old count now lies on the stack. Starting from 0, the matching Restore closes only
      // clips made after this Save.
      jetzt_.Gruppen = 0;
      return;
    case B::Restore:
      if (!a.empty())
        break;
      Zurueck();
      return;
    case B::ConcatMatrix:
      if (!Passt<double, double, double, double, double, double>(a))
        break;
      Verkette({D(a, 0), D(a, 1), D(a, 2), D(a, 3), D(a, 4), D(a, 5)});
      return;
    case B::Translate:
      if (!Passt<double, double>(a))
        break;
      Verkette({1, 0, 0, 1, D(a, 0), D(a, 1)});
      return;
    case B::Scale:
      if (!Passt<double, double>(a))
        break;
      Verkette({D(a, 0), 0, 0, D(a, 1), 0, 0});
      return;
    case B::Rotate:
      if (!Passt<double>(a))
        break;
      Verkette(AnzeigeMatrix::Drehung(D(a, 0), 0, 0));
      return;
    case B::RotateAround:
      if (!Passt<double, double, double>(a))
        break;
      Verkette(AnzeigeMatrix::Drehung(D(a, 0), D(a, 1), D(a, 2)));
      return;
    case B::MirrorAround: {
      if (!Passt<bool, bool, double, double>(a))
        break;
      const bool h = G<bool>(a, 0), v = G<bool>(a, 1);
      // Mirroring maps x to 2 * centre - x: about 50, the point 10 goes to 90. An axis that is not
      // mirrored keeps factor 1 and shift 0, so its centre has no effect.
      Verkette({h ? -1.0 : 1.0, 0, 0, v ? -1.0 : 1.0, h ? 2 * D(a, 2) : 0, v ? 2 * D(a, 3) : 0});
      return;
    }
    case B::SetLineWidth:
      if (!Passt<double>(a))
        break;
      stil.Linienbreite = D(a, 0);
      return;
    case B::SetLineCap:
      if (!Passt<LineCap>(a))
        break;
      stil.Linienende = G<LineCap>(a, 0);
      return;
    case B::SetLineJoin:
      if (!Passt<LineJoin>(a))
        break;
      stil.Linienstoss = G<LineJoin>(a, 0);
      return;
    case B::SetDashPattern: {
      if (!Passt<L, double>(a))
        break;
      const auto& striche = G<L>(a, 0);
      // An empty pattern is stored as null; otherwise the numbers are copied into a list of the
      // style's own.
      stil.Strichelung = striche->empty() ? nullptr : std::make_shared<const std::vector<double>>(*striche);
      stil.StrichPhase = D(a, 1);
      return;
    }
    case B::SetOpacity:
      if (!Passt<double>(a))
        break;
      stil.Deckkraft = Deckkraft(D(a, 0));
      return;
    case B::SetBlendMode: {
      if (a.size() != 1)
        break;
      const char* name = Mischmodus(a, 0);
      // A name that Mischmodus does not know clears the blend mode without a finding.
      stil.Mischmodus = name ? std::optional<std::string>(name) : std::nullopt;
      return;
    }
    case B::SetFillColor:
    case B::SetStrokeColor: {
      AnzeigeFarbe farbe;
      // Two forms are accepted: bare components, or a colour space followed by components.
      if (Passt<L>(a))
        farbe = AnzeigeFarbe::Aus(G<L>(a, 0));
      else if (Passt<R, L>(a))
        farbe = Farbe(*G<R>(a, 0), *G<L>(a, 1));
      else
        break;
      if (wirkung == B::SetStrokeColor) {
        stil.Kontur = farbe;
      } else {
        stil.Fuellung = farbe;
        // A plain fill colour replaces an earlier gradient or pattern, which would otherwise
        // remain in the style; a stroke colour leaves them in place.
        stil.FuellVerlauf = nullptr;
        stil.FuellMuster = nullptr;
      }
      return;
    }
    case B::SetFillShading: {
      if (!Passt<V>(a))
        break;
      // With an unsupported gradient the previous fill stays. Anzeige has already counted the
      // finding, so the case returns instead of breaking, which would count a second one.
      if (auto verlauf = Anzeige(*G<V>(a, 0))) {
        stil.FuellVerlauf = std::move(verlauf);
        stil.FuellMuster = nullptr;
      }
      return;
    }
    case B::ClearSoftMask:
      if (!a.empty())
        break;
      stil.Maske = nullptr;
      return;
    case B::MoveTo:
    case B::LineTo:
      if (!Passt<double, double>(a))
        break;
      // The four zeros fill the control point fields that only CurveTo uses; the end point sits in
      // the last two fields for all three.
      pfad_.push_back({wirkung == B::MoveTo ? PfadSchrittArt::MoveTo : PfadSchrittArt::LineTo, 0, 0, 0, 0,
                       D(a, 0), D(a, 1)});
      return;
    case B::CurveTo:
      if (!Passt<double, double, double, double, double, double>(a))
        break;
      pfad_.push_back({PfadSchrittArt::CurveTo, D(a, 0), D(a, 1), D(a, 2), D(a, 3), D(a, 4), D(a, 5)});
      return;
    case B::ClosePath:
      if (!a.empty())
        break;
      pfad_.push_back({PfadSchrittArt::ClosePath});
      return;
    case B::FillPath:
    case B::FillPathEvenOdd:
    case B::StrokePath:
    case B::FillThenStrokePath:
    case B::FillThenStrokePathEvenOdd: {
      if (!a.empty())
        break;
      const auto b = wirkung;
      // Examples for fill, stroke and even-odd: FillPathEvenOdd gives true, false, true,
      // FillThenStrokePath gives true, true, false, and StrokePath gives false, true, false.
      Pfad(b != B::StrokePath,
           b == B::StrokePath || b == B::FillThenStrokePath || b == B::FillThenStrokePathEvenOdd,
           b == B::FillPathEvenOdd || b == B::FillThenStrokePathEvenOdd);
      return;
    }
    case B::ClipPath:
    case B::ClipPathEvenOdd:
      if (!a.empty())
        break;
      BeschneidePfad(wirkung == B::ClipPathEvenOdd);
      return;
    case B::ClipRectangle:
      if (!Passt<double, double, double, double>(a))
        break;
      BeschneideRechteck(Vier(a, 0));
      return;
    case B::DrawLine:
      if (!Passt<double, double, double, double>(a))
        break;
      Form(AnzeigeFormArt::Linie, Vier(a, 0), false, true);
      return;
    case B::DrawRectangle:
    case B::DrawEllipse:
      if (!Passt<double, double, double, double, bool, bool>(a))
        break;
      Form(wirkung == B::DrawRectangle ? AnzeigeFormArt::Rechteck : AnzeigeFormArt::Ellipse, Vier(a, 0),
           G<bool>(a, 4), G<bool>(a, 5));
      return;
    case B::Hervorhebung: {
      if (!Passt<double, double, double, double, L>(a))
        break;
      auto e = Neu<AnzeigeForm>();
      // The colour is set on the element and not on the current state, so the highlight does not
      // alter the fill of later commands.
      e->Stil.Fuellung = AnzeigeFarbe::Aus(G<L>(a, 4));
      e->Art = AnzeigeFormArt::Rechteck;
      e->Werte = Vier(a, 0);
      e->Fuellen = true;
      Gib(std::move(e));
      return;
    }
    case B::DrawImage:
      if (Passt<Bytebereich, std::shared_ptr<const ImagePlacement>>(a)) {
        Bild(G<Bytebereich>(a, 0), *G<std::shared_ptr<const ImagePlacement>>(a, 1));
        return;
      }
      if (Passt<Bytebereich, double, double, double, double>(a)) {
        auto platz = ImagePlacement::Frame(D(a, 1), D(a, 2), D(a, 3), D(a, 4));
        // This form has no operand for the fit, so it is fixed here to fill the given frame.
        platz.Fit = ImageFit::Stretch;
        Bild(G<Bytebereich>(a, 0), platz);
        return;
      }
      break;
    case B::DrawImageInFrame: {
      if (!Passt<Bytebereich, double, double, double, double, ImageFit, ImageAnchor>(a))
        break;
      auto platz = ImagePlacement::Frame(D(a, 1), D(a, 2), D(a, 3), D(a, 4));
      platz.Fit = G<ImageFit>(a, 5);
      platz.Anchor = G<ImageAnchor>(a, 6);
      Bild(G<Bytebereich>(a, 0), platz);
      return;
    }
    case B::DrawSvg:
    case B::DrawSvgInFrame:
      if (!Passt<Bytebereich, double, double, double, double>(a, true))
        break;
      Svg(a, wirkung == B::DrawSvgInFrame);
      return;
    case B::FillWithShading: {
      if (!Passt<V>(a))
        break;
      if (auto verlauf = Anzeige(*G<V>(a, 0))) {
        auto e = Neu<AnzeigeVerlaufsFlaeche>();
        e->Verlauf = std::move(verlauf);
        Gib(std::move(e));
      }
      return;
    }
    case B::DrawText: {
      // Passt does not suit this command: operand 3 may be a standard font, a font object or a
      // catalog name, and operand 5 may be something other than a colour.
      if (a.size() != 6 || !Ist<std::string>(a, 0) || !Ist<double>(a, 1) || !Ist<double>(a, 2) ||
          !Ist<double>(a, 4))
        break;
      TextStyle neu(fonts::StandardFont::Helvetica, D(a, 4), nullptr, TextAlignment::Left, D(a, 4), 0,
                    nullptr, std::nullopt);
      if (Ist<fonts::StandardFont>(a, 3))
        neu.Font = G<fonts::StandardFont>(a, 3);
      else if (Ist<std::shared_ptr<const fonts::PhysicalFont>>(a, 3))
        neu.EmbeddedFont = G<std::shared_ptr<const fonts::PhysicalFont>>(a, 3);
      else if (Ist<std::string>(a, 3))
        neu.FontName = std::string(G<std::string>(a, 3));
      else
        break;
      // If this is no list of numbers, the colour from the constructor stays and no finding is
      // counted.
      if (Ist<L>(a, 5))
        neu.Color = G<L>(a, 5);
      Wort(G<std::string>(a, 0), neu, D(a, 1), D(a, 2));
      return;
    }
    case B::ZeichneWort: {
      if (!Passt<std::string, double, double, std::shared_ptr<const TextStyle>>(a))
        break;
      const auto& s = *G<std::shared_ptr<const TextStyle>>(a, 3);
      // The rise is added to the baseline here, since Wort and Lauf do not apply it.
      Wort(G<std::string>(a, 0), s, D(a, 1), D(a, 2) + s.Rise);
      return;
    }
    case B::EbeneBeginn: {
      if (!Passt<bool, std::int64_t>(a))
        break;
      stapel_.push_back(jetzt_);
      jetzt_.Gruppen = 0;
      // The size is taken after the push, so tiefe includes the state saved for this layer;
      // Zurueck and EbeneEnde compare against exactly this value.
      Ebene ebene{ziel_, G<std::int64_t>(a, 1), G<bool>(a, 0), std::make_unique<Elemente>(), stapel_.size()};
      ziel_ = ebene.liste.get();
      ebenen_.push_back(std::move(ebene));
      return;
    }
    case B::EbeneEnde:
      // An end without an open layer is counted as a finding, as EbeneEnde relies on ebenen_ not
      // being empty.
      if (!a.empty() || ebenen_.empty())
        break;
      EbeneEnde();
      return;
    case B::MarkUnderlayStart:
      if (!a.empty())
        break;
      // Measures the root list even inside a layer, and a later mark replaces an earlier one.
      marke_ = static_cast<std::int32_t>(wurzel_.size());
      return;
    // Ohne Wirkung auf die Anzeige.
    case B::AddLink:
    case B::BeginArtifact:
    case B::BeginLayer:
    case B::BeginMarkedContent:
    case B::BeginNamedObject:
    case B::EndArtifact:
    case B::EndLayer:
    case B::EndMarkedContent:
    case B::EndNamedObject:
    case B::NoteNamed:
    case B::RecordSourceObject:
    case B::Sprungziel:
    case B::UseSpreadSide:
      // These return without looking at the operands and without a finding.
      return;
    // Nie abgebildet; Fremd kam oben schon zurück.
    case B::SetFillPattern:
    case B::SetSoftMask:
    case B::Fremd:
      break;
  }
  NichtAbgebildet(a.Name());
}

// Closes what the scene left open and assembles the result. It moves the lists out, so it may run
// only once.
Elemente Spieler::Abschluss() {
  while (!ebenen_.empty())
    EbeneEnde();
  // Layers must be gone by now: with one open, Zurueck would stop at its saved entry without
  // popping it and this loop would not end.
  while (!stapel_.empty())
    Zurueck();
  Schliesse(jetzt_.Gruppen);
  jetzt_.Gruppen = 0;

  auto ordne = [](std::vector<FertigeEbene>& ebenen) {
    std::sort(ebenen.begin(), ebenen.end(), [](const FertigeEbene& x, const FertigeEbene& y) {
      // nummer is unique, so the result is fixed although std::sort is not stable. Keys 2, 1, 1
      // closed in that order come out as the second, the third and then the first.
      return x.schluessel != y.schluessel ? x.schluessel < y.schluessel : x.nummer < y.nummer;
    });
  };
  if (unten_.empty() && oben_.empty())
    return std::move(wurzel_);
  ordne(unten_);
  ordne(oben_);
  // Without a mark m is 0, and the lower layers come before the entire root list.
  const std::size_t m =
      std::min<std::size_t>(marke_ < 0 ? 0 : static_cast<std::size_t>(marke_), wurzel_.size());
  Elemente aus;
  // zaehler_ counts every element created, so this capacity suffices for the joined list.
  aus.reserve(zaehler_);
  auto haenge = [&aus](auto anfang, auto ende) {
    aus.insert(aus.end(), std::make_move_iterator(anfang), std::make_move_iterator(ende));
  };
  // With five root elements and a mark at 2 the order is: root 0 and 1, lower layers, root 2 to 4,
  // upper layers. The elements keep their creation numbers, which therefore need not ascend in the
  // result.
  haenge(wurzel_.begin(), wurzel_.begin() + m);
  for (auto& e : unten_)
    haenge(e.liste->begin(), e.liste->end());
  haenge(wurzel_.begin() + m, wurzel_.end());
  for (auto& e : oben_)
    haenge(e.liste->begin(), e.liste->end());
  return aus;
}

}  // namespace

Anzeigeliste SzenenAbspieler::Spiele(const Seitenszene* szene) {
  if (!szene)
    throw base::ArgumentNullFehler("szene");
  // A quarter of the command count is merely the initial capacity of the root list; more elements
  // just make it grow.
  Spieler spieler(szene->Schriftkatalog.get(), szene->Befehle.size() / 4);
  szene->Befehle.Durchlaufe([&spieler](const Befehlsblick& befehl) { spieler.Befehl(befehl); });
  Anzeigeliste liste;
  liste.Breite = szene->Breite;
  liste.Hoehe = szene->Hoehe;
  liste.Elemente = spieler.Abschluss();
  liste.Funde = std::move(spieler.Funde());
  return liste;
}

}  // namespace velmor::documents
