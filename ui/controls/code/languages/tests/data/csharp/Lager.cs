// Ein kleines Lager mit Artikeln, Buchungen und einer Abfrage.
#nullable enable
#region Verwendungen
using System;
using System.Collections.Generic;
using System.Linq;
using System.Threading.Tasks;
#endregion

namespace Beispiel.Lager;

/// <summary>Ein Artikel mit Nummer, Name und Preis.</summary>
public sealed record Artikel(int Nummer, string Name, decimal Preis)
{
    public const double Steuer = 0.19;
    public static readonly Artikel Leer = new(0, "", 0m);

    public decimal Brutto => Preis * (1 + (decimal)Steuer);

    public override string ToString() => $"{Nummer:D5} {Name} ({Brutto:F2} EUR)";
}

public enum Buchungsart : byte
{
    Zugang = 1,
    Abgang = 2,
    Korrektur = 0x10,
}

public interface IBuchungen
{
    IEnumerable<Buchung> Alle { get; }
    void Buche(Buchung b);
}

public readonly struct Buchung
{
    public Buchung(Artikel artikel, long menge, Buchungsart art)
    {
        Artikel = artikel;
        Menge = menge;
        Art = art;
    }

    public Artikel Artikel { get; }
    public long Menge { get; }
    public Buchungsart Art { get; }
}

public class Lager : IBuchungen
{
    private readonly List<Buchung> buchungen = new();
    private readonly Dictionary<int, long> bestand = new Dictionary<int, long>();
    private static int zaehler;

    public IEnumerable<Buchung> Alle => buchungen;

    public void Buche(Buchung b)
    {
        if (b.Menge <= 0 && b.Art != Buchungsart.Korrektur)
            throw new ArgumentOutOfRangeException(nameof(b), "Die Menge muss positiv sein.");
        lock (buchungen)
        {
            buchungen.Add(b);
            var alt = bestand.TryGetValue(b.Artikel.Nummer, out var m) ? m : 0L;
            bestand[b.Artikel.Nummer] = b.Art switch
            {
                Buchungsart.Zugang => alt + b.Menge,
                Buchungsart.Abgang => alt - b.Menge,
                _ => b.Menge,
            };
            zaehler++;
        }
    }

    public long Bestand(int nummer) => bestand.GetValueOrDefault(nummer);

    public IReadOnlyList<string> Knappe(long grenze = 10) =>
        buchungen.Select(b => b.Artikel)
                 .Distinct()
                 .Where(a => Bestand(a.Nummer) < grenze)
                 .OrderBy(a => a.Name, StringComparer.Ordinal)
                 .Select(a => a.Name)
                 .ToList();

    public async Task<int> ZaehleAsync()
    {
        await Task.Delay(1).ConfigureAwait(false);
        return zaehler;
    }

    /* Ein Blockkommentar
       über mehrere Zeilen */
    public string Pfad => @"C:\Lager\Daten";

    public string Bericht()
    {
        var text = @"Lagerbericht
Artikel: ""alle""
Ende";
        char trenner = '\t';
        int maske = 0b1010_1010;
        float faktor = 1.5e-3f;
        ulong gross = 0xFFFF_FFFFUL;
        return text + trenner + maske + faktor + gross;
    }
}

public static class Erweiterungen
{
    public static bool IstLeer<T>(this ICollection<T>? liste) where T : notnull
        => liste is null or { Count: 0 };

    public static int Summe(params int[] zahlen)
    {
        int s = 0;
        foreach (int z in zahlen)
            s += z;
        return s;
    }

    public static unsafe int Erste(int* p) => *p;
}
