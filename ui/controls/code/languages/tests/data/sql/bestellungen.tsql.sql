-- Bestellungen je Kunde und Monat, mit Summen und Rang
SET NOCOUNT ON;
GO

IF OBJECT_ID(N'dbo.Bestellung', N'U') IS NOT NULL
    DROP TABLE dbo.Bestellung;
GO

CREATE TABLE dbo.Bestellung
(
    Id          INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
    KundeId     INT            NOT NULL,
    Datum       DATETIME2      NOT NULL DEFAULT SYSUTCDATETIME(),
    Betrag      DECIMAL(12, 2) NOT NULL,
    Bemerkung   NVARCHAR(400)  NULL,
    [Order Details] NVARCHAR(MAX) NULL
);
GO

/* Eine gespeicherte Prozedur mit Fehlerbehandlung,
   Transaktion und Ausgabeparameter */
CREATE PROCEDURE dbo.LegeBestellungAn
    @KundeId INT,
    @Betrag  DECIMAL(12, 2),
    @NeueId  INT OUTPUT
AS
BEGIN
    SET XACT_ABORT ON;
    BEGIN TRY
        BEGIN TRANSACTION;
        INSERT INTO dbo.Bestellung (KundeId, Betrag, Bemerkung)
        VALUES (@KundeId, @Betrag, N'Angelegt am ' + CONVERT(NVARCHAR(30), GETDATE(), 126));
        SET @NeueId = SCOPE_IDENTITY();
        COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        IF @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        THROW;
    END CATCH
END;
GO

DECLARE @Id INT;
EXEC dbo.LegeBestellungAn @KundeId = 42, @Betrag = 19.95, @NeueId = @Id OUTPUT;
PRINT 'Neue Bestellung: ' + CAST(@Id AS VARCHAR(12));

SELECT TOP (10)
       b.KundeId,
       DATEPART(MONTH, b.Datum)                       AS Monat,
       SUM(b.Betrag)                                  AS Summe,
       COUNT(*)                                       AS Anzahl,
       RANK() OVER (ORDER BY SUM(b.Betrag) DESC)      AS Rang,
       CASE WHEN SUM(b.Betrag) >= 1000 THEN 'gross'
            WHEN SUM(b.Betrag) >= 100 THEN 'mittel'
            ELSE 'klein' END                          AS Klasse,
       ISNULL(MAX(b.Bemerkung), '') AS LetzteBemerkung
FROM dbo.Bestellung AS b WITH (NOLOCK)
WHERE b.Datum >= DATEADD(DAY, -30, GETDATE())
  AND b.Betrag <> 0x00
GROUP BY b.KundeId, DATEPART(MONTH, b.Datum)
HAVING COUNT(*) > 1
ORDER BY Summe DESC;

UPDATE dbo.Bestellung SET Bemerkung = 'it''s done' WHERE Id = @Id;
DELETE FROM dbo.Bestellung WHERE Betrag < 0.5e1;
