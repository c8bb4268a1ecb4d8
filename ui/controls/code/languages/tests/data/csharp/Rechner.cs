using System;
using System.Text;

namespace Beispiel
{
    // Ein Rechner für einfache Ausdrücke mit + - * / und Klammern.
    internal class Rechner
    {
        private string text = string.Empty;
        private int stelle;

        public double Rechne(string ausdruck)
        {
            text = ausdruck ?? throw new ArgumentNullException(nameof(ausdruck));
            stelle = 0;
            double wert = Summe();
            if (stelle < text.Length)
                throw new FormatException($"Unerwartetes Zeichen '{text[stelle]}' an {stelle}.");
            return wert;
        }

        private double Summe()
        {
            double links = Produkt();
            while (stelle < text.Length)
            {
                char c = text[stelle];
                if (c == '+') { stelle++; links += Produkt(); }
                else if (c == '-') { stelle++; links -= Produkt(); }
                else break;
            }
            return links;
        }

        private double Produkt()
        {
            double links = Faktor();
            while (stelle < text.Length && (text[stelle] == '*' || text[stelle] == '/'))
            {
                bool mal = text[stelle++] == '*';
                double rechts = Faktor();
                links = mal ? links * rechts : links / rechts;
            }
            return links;
        }

        private double Faktor()
        {
            if (stelle < text.Length && text[stelle] == '(')
            {
                stelle++;
                double innen = Summe();
                stelle++; // die schliessende Klammer
                return innen;
            }
            int anfang = stelle;
            while (stelle < text.Length && (char.IsDigit(text[stelle]) || text[stelle] == '.'))
                stelle++;
            return double.Parse(text.AsSpan(anfang, stelle - anfang),
                                System.Globalization.CultureInfo.InvariantCulture);
        }

#if DEBUG
        public static void Probe()
        {
            var r = new Rechner();
            Console.WriteLine(r.Rechne("1 + 2 * (3 - 4) / 5"));
            Console.WriteLine("Fertig.\n");
        }
#endif
    }

    sealed class Protokoll
    {
        private readonly StringBuilder puffer = new StringBuilder(256);

        public void Schreibe(string zeile, params object[] werte)
        {
            puffer.AppendFormat(zeile, werte).AppendLine();
        }

        public override string ToString() => puffer.ToString();

        public static implicit operator string(Protokoll p) => p.ToString();

        public event EventHandler? Geaendert;

        protected virtual void Melde() => Geaendert?.Invoke(this, EventArgs.Empty);

        ~Protokoll()
        {
            checked
            {
                int x = int.MaxValue;
                _ = x;
            }
        }
    }
}
