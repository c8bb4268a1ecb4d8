# Gegenstelle der CSS-Vergleichstests: liest eine JSON-Liste von Aufträgen aus der genannten Datei und schreibt
# für jeden die Treffer jedes Selektors (cssselect über lxml, Elemente in Dokumentreihenfolge, Namen
# ohne Namensraum) und die Deklarationen jeder Regel der Stilblöcke (tinycss2).
#   Auftrag: {"pfad": Datei, "selektoren": [Text, ...] oder null für die Selektoren der Stilblöcke}
#   Antwort: {"selektoren": [{"text": s, "treffer": [Stelle, ...] oder null}],
#             "regeln": [[[Name, Wert, wichtig], ...], ...]}
import json
import sys

import cssselect
import tinycss2
from lxml import etree


def ohne_namensraum(wurzel):
    for el in wurzel.iter():
        if not isinstance(el.tag, str):
            continue
        el.tag = etree.QName(el).localname
        for name in list(el.attrib):
            if name.startswith("{"):
                wert = el.attrib.pop(name)
                el.attrib[etree.QName(name).localname] = wert
    etree.cleanup_namespaces(wurzel)


def stilregeln(wurzel):
    text = "".join("".join(el.itertext()) for el in wurzel.iter() if el.tag == "style")
    regeln = []
    selektoren = []
    for regel in tinycss2.parse_stylesheet(text, skip_comments=True, skip_whitespace=True):
        if regel.type != "qualified-rule":
            continue
        vorspann = tinycss2.serialize(regel.prelude)
        teile = [t.strip() for t in vorspann.split(",") if t.strip()]
        deklarationen = []
        for d in tinycss2.parse_declaration_list(regel.content, skip_comments=True, skip_whitespace=True):
            if d.type == "declaration":
                deklarationen.append([d.lower_name, tinycss2.serialize(d.value).strip(), d.important])
        selektoren.extend(teile)
        if deklarationen:
            regeln.append(deklarationen)
    return selektoren, regeln


class Uebersetzer(cssselect.GenericTranslator):
    # Einziges Kind heisst erstes und letztes Kind zugleich, auch für die Wurzel; cssselect
    # verlangt sonst ein Elternelement.
    def xpath_only_child_pseudo(self, xpath):
        return xpath.add_condition("count(preceding-sibling::*) = 0 and count(following-sibling::*) = 0")


def main():
    with open(sys.argv[1], encoding="utf-8") as ein:
        auftraege = json.load(ein)
    uebersetzer = Uebersetzer()
    antworten = []
    parser = etree.XMLParser(resolve_entities=False, no_network=True, huge_tree=False)
    for a in auftraege:
        wurzel = etree.parse(a["pfad"], parser).getroot()
        ohne_namensraum(wurzel)
        elemente = [el for el in wurzel.iter() if isinstance(el.tag, str)]
        stelle = {id(el): i for i, el in enumerate(elemente)}
        eigene, regeln = stilregeln(wurzel)
        selektoren = a["selektoren"] if a["selektoren"] is not None else eigene
        ergebnis = []
        for s in selektoren:
            try:
                xpath = uebersetzer.css_to_xpath(s)
                treffer = sorted(stelle[id(el)] for el in wurzel.xpath(xpath) if id(el) in stelle)
            except (cssselect.SelectorError, cssselect.ExpressionError):
                treffer = None
            ergebnis.append({"text": s, "treffer": treffer})
        antworten.append({"selektoren": ergebnis, "regeln": regeln})
    json.dump(antworten, sys.stdout)


main()
