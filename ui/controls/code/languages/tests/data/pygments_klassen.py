# Die Klassen, die pygments jeder UTF-16-Einheit einer Datei gibt, als Vergleich der eingebauten
# Sprachen: c Kommentar, p Präprozessor, s Zeichenkette, n Zahl, k Schlüsselwort, t Name eines
# Schlüssels (Name.Tag), . alles andere. Aufruf: pygments_klassen.py LEXER DATEI...; je Datei eine
# Zeile „= DATEI“, dann eine Zeile je Textzeile. Zeilenenden \r\n und \r zählen wie \n.
import sys

from pygments.lexers import get_lexer_by_name
from pygments.token import Comment, Keyword, Name, Number, String


def klasse(art):
    if art in Comment.Preproc:
        return "p"
    if art in Comment:
        return "c"
    if art in String:
        return "s"
    if art in Number:
        return "n"
    if art in Keyword:
        return "k"
    if art in Name.Tag:
        return "t"
    return "."


def main():
    lexer = get_lexer_by_name(sys.argv[1], stripnl=False, stripall=False, ensurenl=True)
    aus = sys.stdout
    for datei in sys.argv[2:]:
        with open(datei, encoding="utf-8", newline="") as f:
            text = f.read().replace("\r\n", "\n").replace("\r", "\n")
        if text.startswith("\ufeff"):
            text = text[1:]
        klassen = []
        for art, wert in lexer.get_tokens(text):
            k = klasse(art)
            for z in wert:
                klassen.append("\n" if z == "\n" else k * (2 if ord(z) > 0xFFFF else 1))
        aus.write("= " + datei + "\n")
        zeilen = "".join(klassen).split("\n")[: len(text.split("\n"))]
        aus.write("\n".join(zeilen) + "\n")


main()
