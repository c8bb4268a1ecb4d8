-- Notizen mit Schlagworten und Volltextsuche
PRAGMA foreign_keys = ON;

CREATE TABLE IF NOT EXISTS notiz (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    titel     TEXT NOT NULL,
    inhalt    TEXT,
    erstellt  TEXT NOT NULL DEFAULT (datetime('now')),
    geaendert TEXT,
    groesse   INTEGER GENERATED ALWAYS AS (length(inhalt)) VIRTUAL
) STRICT;

CREATE TABLE IF NOT EXISTS schlagwort (
    notiz_id INTEGER NOT NULL REFERENCES notiz(id) ON DELETE CASCADE,
    wort     TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (notiz_id, wort)
) WITHOUT ROWID;

CREATE INDEX IF NOT EXISTS schlagwort_wort ON schlagwort (wort);

/* Hält das Änderungsdatum aktuell */
CREATE TRIGGER IF NOT EXISTS notiz_geaendert
AFTER UPDATE OF titel, inhalt ON notiz
BEGIN
    UPDATE notiz SET geaendert = strftime('%Y-%m-%dT%H:%M:%S', 'now') WHERE id = NEW.id;
END;

INSERT INTO notiz (titel, inhalt) VALUES ('Einkauf', 'Milch, Brot, 2 Äpfel');
INSERT INTO notiz (titel, inhalt) VALUES (?, ?);
INSERT INTO notiz (titel, inhalt) VALUES (:titel, :inhalt);
INSERT INTO schlagwort (notiz_id, wort) VALUES (last_insert_rowid(), @wort);
INSERT INTO schlagwort (notiz_id, wort) VALUES (?1, ?2);

SELECT n.id,
       n.titel,
       group_concat(s.wort, ', ') AS worte,
       ifnull(n.geaendert, n.erstellt) AS stand,
       CASE WHEN n.groesse > 1000 THEN 'lang' ELSE 'kurz' END AS art,
       typeof(n.groesse),
       hex(randomblob(4)),
       0x1F + 1.5e2 AS zahl
FROM notiz AS n
LEFT JOIN schlagwort AS s ON s.notiz_id = n.id
WHERE n.titel LIKE '%kauf%' ESCAPE '\'
  AND julianday('now') - julianday(n.erstellt) < 30
GROUP BY n.id
ORDER BY stand DESC
LIMIT 20 OFFSET 0;

WITH RECURSIVE zahlen(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM zahlen WHERE x < 10)
SELECT x, x * x FROM zahlen;

SAVEPOINT vor_loeschen;
DELETE FROM notiz WHERE id IN (SELECT notiz_id FROM schlagwort WHERE wort = "alt");
RELEASE vor_loeschen;
VACUUM;
