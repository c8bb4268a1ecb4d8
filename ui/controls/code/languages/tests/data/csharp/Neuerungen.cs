// Neuere Sprachmittel: rohe und interpolierte Zeichenketten, Muster, init und required.
using static System.Math;
using Kunden = System.Collections.Generic.Dictionary<string, Beispiel.Kunde>;

namespace Beispiel;

[System.Serializable]
public record class Kunde
{
    public required string Name { get; init; }
    public int? Alter { get; set; }
    public Kunde Aelter(int jahre) => this with { Alter = (Alter ?? 0) + jahre };
}

file static class Texte
{
    public const string Json = """
        {
          "name": "Erika",
          "zitat": "sie sagte \"hallo\""
        }
        """;

    public static string Gruss(Kunde k) => $@"Hallo {k.Name},
du bist {k.Alter} Jahre alt.";

    public static string Pfad(string ordner) => @$"{ordner}\daten\{DateTime.Now:yyyy}";

    public static string Zeichen => "\u00e4\t\\ \"" + '\'' + '\x41' + '\u0042';
}

public static class Muster
{
    public static string Einordnen(object? wert) => wert switch
    {
        null => "nichts",
        int n when n < 0 => "negativ",
        int and >= 0 and < 10 => "klein",
        string { Length: > 0 } s => $"Text {s.Length}",
        Kunde { Name: var name } => name,
        _ => "unbekannt",
    };

    public static double Abstand((double X, double Y) a, (double X, double Y) b)
    {
        var (dx, dy) = (a.X - b.X, a.Y - b.Y);
        return Sqrt(dx * dx + dy * dy);
    }

    public static T Groesstes<T>(params T[] werte) where T : System.IComparable<T>
    {
        T besser = werte[0];
        for (int i = 1; i < werte.Length; i++)
        {
            if (werte[i].CompareTo(besser) > 0)
                besser = werte[i];
        }
        return besser;
    }

    public static int Zaehle(Kunden kunden)
    {
        var @event = 0;
        foreach (var (schluessel, kunde) in kunden)
        {
            if (kunde is not { Alter: null })
                @event += schluessel.Length;
        }
        return @event;
    }
}
