/*
 * Splits SQL of four dialects into coloured sections and supplies fold ranges, completion words
 * and function signatures. Zerlege first lets Weiter finish whatever the previous line left open,
 * then walks the rest token by token; its result must be passed in with the next line. That state
 * packs the kind of open construct into the low byte and a comment depth or label number above it.
 * Faltbereiche runs the same tokenizer over the whole document, so folding and colouring agree.
 * Dollar labels sit in one table shared by all objects behind a mutex.
 */
#include "ui/controls/code/languages/SqlSprache.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/controls/code/CodeDokument.h"

namespace velmor::ui {

namespace {

// Words common to all dialects, separated by blanks. The compiler joins adjacent literals without
// adding anything, so each piece but the last must end in a blank, or two words fuse into one.
constexpr std::u16string_view kSchluesselwoerter =
    u"ADD ALL ALTER AND ANY AS ASC BETWEEN BY CASCADE CASE CHECK COLUMN COMMIT CONSTRAINT CREATE CROSS "
    u"CURRENT_DATE CURRENT_TIME CURRENT_TIMESTAMP DATABASE DEFAULT DELETE DESC DISTINCT DROP ELSE END ESCAPE "
    u"EXCEPT EXISTS FALSE FOREIGN FROM FULL GRANT GROUP HAVING IF IN INDEX INNER INSERT INTERSECT INTO IS "
    u"JOIN "
    u"KEY LEFT LIKE LIMIT NOT NULL OFFSET ON OR ORDER OUTER PRIMARY REFERENCES REVOKE RIGHT ROLLBACK SCHEMA "
    u"SELECT SET TABLE THEN TO TRANSACTION TRIGGER TRUE UNION UNIQUE UPDATE USING VALUES VIEW WHEN WHERE "
    u"WITH "
    u"RECURSIVE OVER PARTITION ROWS RANGE PRECEDING FOLLOWING UNBOUNDED CURRENT ROW FETCH NEXT FIRST LAST "
    u"ONLY "
    u"BEGIN RETURN RETURNS FUNCTION PROCEDURE DECLARE";
constexpr std::u16string_view kTypen =
    u"INT INTEGER SMALLINT BIGINT DECIMAL NUMERIC REAL FLOAT CHAR VARCHAR TEXT DATE TIME TIMESTAMP BOOLEAN "
    u"BLOB "
    u"BINARY VARBINARY";
constexpr std::u16string_view kFunktionen =
    u"COUNT SUM AVG MIN MAX COALESCE NULLIF ABS ROUND FLOOR CEILING UPPER LOWER LENGTH SUBSTRING TRIM LTRIM "
    u"RTRIM REPLACE CAST ROW_NUMBER RANK DENSE_RANK NTILE LAG LEAD FIRST_VALUE LAST_VALUE";

// The additions of one dialect to the three common lists. The views refer to string literals and
// so stay valid for the whole run.
struct Woerter {
  std::u16string_view Schluesselwoerter, Typen, Funktionen;
};

// Indexed by the numeric value of the dialect, so entries must keep the order of the enumeration:
// T-SQL, PostgreSQL, MySQL, SQLite. A word may stand in several lists; the constructor decides
// which kind wins.
constexpr Woerter kDialekte[] = {
    {u"BACKUP BREAK BROWSE BULK CATCH CHECKPOINT CLOSE CLUSTERED COALESCE COLLATE COMPUTE CONTAINS "
     u"CONTAINSTABLE CONTINUE CONVERT CURSOR DBCC DEALLOCATE DENY DISK DISTRIBUTED DOUBLE DUMP ERRLVL EXEC "
     u"EXECUTE EXIT EXTERNAL FILE FILLFACTOR FOR FREETEXT FREETEXTTABLE GOTO HOLDLOCK IDENTITY "
     u"IDENTITY_INSERT "
     u"IDENTITYCOL KILL LINENO LOAD MERGE NATIONAL NOCHECK NOCOUNT NONCLUSTERED OF OFF OFFSETS OPEN "
     u"OPENDATASOURCE OPENQUERY OPENROWSET OPENXML OPTION OUTPUT PERCENT PIVOT PLAN PRINT PROC PUBLIC "
     u"RAISERROR "
     u"READ READTEXT RECONFIGURE REPLICATION RESTORE RESTRICT REVERT ROWCOUNT ROWGUIDCOL RULE SAVE "
     u"SECURITYAUDIT "
     u"SEMANTICKEYPHRASETABLE SESSION_USER SETUSER SHUTDOWN SOME STATISTICS SYSTEM_USER TABLESAMPLE TEXTSIZE "
     u"THROW TOP TRAN TRUNCATE TRY TRY_CONVERT TSEQUAL UNPIVOT UPDATETEXT USE USER VARYING WAITFOR WHILE "
     u"WITHIN "
     u"WRITETEXT GO NOLOCK READUNCOMMITTED ROWLOCK TABLOCK UPDLOCK XLOCK APPLY MATCHED SOURCE TARGET "
     u"ISOLATION "
     u"LEVEL COMMITTED SNAPSHOT SERIALIZABLE REPEATABLE RETURNS ENCRYPTION SCHEMABINDING RECOMPILE NOEXEC "
     u"QUOTED_IDENTIFIER ANSI_NULLS XACT_ABORT LOGIN",
     u"TINYINT BIT MONEY SMALLMONEY NCHAR NVARCHAR NTEXT IMAGE DATETIME DATETIME2 SMALLDATETIME "
     u"DATETIMEOFFSET "
     u"UNIQUEIDENTIFIER XML SQL_VARIANT HIERARCHYID GEOGRAPHY GEOMETRY ROWVERSION SYSNAME SYSDATETIME",
     u"GETDATE GETUTCDATE SYSDATETIME SYSUTCDATETIME DATEADD DATEDIFF DATEDIFF_BIG DATENAME DATEPART DAY "
     u"MONTH "
     u"YEAR EOMONTH ISNULL ISNUMERIC LEN CHARINDEX PATINDEX LEFT RIGHT REPLICATE REVERSE STUFF STR "
     u"STRING_AGG "
     u"STRING_SPLIT CONCAT CONCAT_WS FORMAT IIF CHOOSE NEWID NEWSEQUENTIALID SCOPE_IDENTITY IDENT_CURRENT "
     u"OBJECT_ID OBJECT_NAME DB_ID DB_NAME SCHEMA_NAME SUSER_SNAME USER_NAME HOST_NAME APP_NAME "
     u"ERROR_MESSAGE "
     u"ERROR_NUMBER ERROR_LINE ERROR_SEVERITY ERROR_STATE ERROR_PROCEDURE TRY_CAST TRY_PARSE PARSE "
     u"JSON_VALUE "
     u"JSON_QUERY JSON_MODIFY OPENJSON ISJSON COUNT_BIG CHECKSUM BINARY_CHECKSUM HASHBYTES QUOTENAME SPACE "
     u"SOUNDEX DIFFERENCE TRANSLATE"},
    {u"ANALYZE ARRAY ASYMMETRIC AUTHORIZATION BOTH CAST COLLATE CONCURRENTLY DEFERRABLE DO FOR FREEZE ILIKE "
     u"INITIALLY ISNULL LATERAL LEADING LOCALTIME LOCALTIMESTAMP NOTNULL PLACING RETURNING SIMILAR SOME "
     u"SYMMETRIC TABLESAMPLE TRAILING VARIADIC VERBOSE WINDOW LANGUAGE PLPGSQL DECLARE EXCEPTION PERFORM "
     u"RAISE "
     u"NOTICE LOOP WHILE EXIT CONTINUE FOREACH ELSIF EXTENSION SEQUENCE OWNER REPLACE CONFLICT NOTHING "
     u"VACUUM "
     u"TEMP TEMPORARY UNLOGGED MATERIALIZED REFRESH COPY STDIN STDOUT IMMUTABLE STABLE VOLATILE STRICT "
     u"SECURITY "
     u"DEFINER INVOKER COST",
     u"SERIAL BIGSERIAL SMALLSERIAL BYTEA JSON JSONB UUID INTERVAL INET CIDR MACADDR MONEY TIMESTAMPTZ "
     u"TIMETZ "
     u"BOOL INT2 INT4 INT8 FLOAT4 FLOAT8 TSVECTOR TSQUERY POINT LINE POLYGON BOX CIRCLE HSTORE REGCLASS OID "
     u"VOID "
     u"RECORD SETOF",
     u"NOW CURRENT_USER DATE_TRUNC DATE_PART EXTRACT AGE TO_CHAR TO_DATE TO_TIMESTAMP TO_NUMBER STRING_AGG "
     u"ARRAY_AGG JSON_AGG JSONB_AGG JSON_BUILD_OBJECT JSONB_BUILD_OBJECT GENERATE_SERIES UNNEST CONCAT "
     u"CONCAT_WS "
     u"POSITION STRPOS SPLIT_PART REGEXP_REPLACE REGEXP_MATCHES LEFT RIGHT LPAD RPAD MD5 RANDOM "
     u"GEN_RANDOM_UUID "
     u"NEXTVAL CURRVAL SETVAL GREATEST LEAST FORMAT"},
    {u"ACCESSIBLE ANALYZE AUTO_INCREMENT BEFORE BOTH CALL CHANGE CHARACTER COLLATE CONDITION CONTINUE "
     u"CONVERT "
     u"CURSOR DATABASES DAY_HOUR DELAYED DESCRIBE DETERMINISTIC DIV DUAL EACH ELSEIF ENCLOSED ENGINE ESCAPED "
     u"EXIT EXPLAIN FORCE FULLTEXT HANDLER HIGH_PRIORITY IGNORE INFILE INOUT ITERATE KEYS KILL LEADING LEAVE "
     u"LINES LOAD LOCK LOOP LOW_PRIORITY MODIFIES NATURAL OPTIMIZE OPTION OPTIONALLY OUT OUTFILE PURGE READS "
     u"REGEXP RENAME REPEAT REPLACE REQUIRE RESIGNAL RLIKE SCHEMAS SEPARATOR SHOW SIGNAL SPATIAL "
     u"SQL_CALC_FOUND_ROWS STARTING STRAIGHT_JOIN TERMINATED TRAILING UNDO UNLOCK UNSIGNED USAGE UTC_DATE "
     u"UTC_TIME UTC_TIMESTAMP WHILE XOR ZEROFILL DELIMITER CHARSET",
     u"TINYINT MEDIUMINT DOUBLE DATETIME YEAR TINYTEXT MEDIUMTEXT LONGTEXT TINYBLOB MEDIUMBLOB LONGBLOB ENUM "
     u"JSON "
     u"BIT GEOMETRY POINT",
     u"NOW CURDATE CURTIME SYSDATE DATE_ADD DATE_SUB DATEDIFF DATE_FORMAT STR_TO_DATE IFNULL IF CONCAT "
     u"CONCAT_WS "
     u"GROUP_CONCAT INSTR LOCATE LPAD RPAD LEFT RIGHT CHAR_LENGTH LAST_INSERT_ID FOUND_ROWS UUID MD5 SHA1 "
     u"SHA2 "
     u"RAND GREATEST LEAST JSON_EXTRACT JSON_OBJECT JSON_ARRAY"},
    {u"ABORT ACTION AFTER ANALYZE ATTACH AUTOINCREMENT BEFORE CAST COLLATE CONFLICT DEFERRABLE DEFERRED "
     u"DETACH "
     u"DO EACH EXCLUSIVE EXPLAIN FAIL FOR GLOB IGNORE IMMEDIATE INDEXED INITIALLY INSTEAD ISNULL MATCH "
     u"NATURAL "
     u"NO NOTHING NOTNULL OF PLAN PRAGMA QUERY RAISE REGEXP REINDEX RELEASE RENAME REPLACE RESTRICT "
     u"RETURNING "
     u"SAVEPOINT TEMP TEMPORARY VACUUM VIRTUAL WITHOUT ROWID STRICT",
     u"",
     u"DATE TIME DATETIME JULIANDAY STRFTIME IFNULL IIF INSTR PRINTF HEX QUOTE RANDOM RANDOMBLOB TYPEOF "
     u"UNICODE "
     u"CHANGES LAST_INSERT_ROWID TOTAL_CHANGES GROUP_CONCAT JSON JSON_EXTRACT JSON_OBJECT JSON_ARRAY "
     u"ZEROBLOB "
     u"SQLITE_VERSION"},
};

// The blank in between keeps the last word of a apart from the first word of b.
std::u16string Verbunden(std::u16string_view a, std::u16string_view b) {
  std::u16string s(a);
  s += u' ';
  s += b;
  return s;
}

// Die Tafel der Etiketten von Dollar-Zeichenketten, geteilt von allen Objekten.
struct Etiketten {
  // Guards both containers below, which have to change together.
  std::mutex Sperre;
  // The position in the list is the number of a label, and Index is the way back. Number 0 is the
  // empty label, that is a string opened by "$$".
  std::vector<std::u16string> Liste{std::u16string()};
  std::unordered_map<std::u16string, std::int32_t> Index{{std::u16string(), 0}};
};

// Built on first use; the language makes this initialisation thread-safe.
Etiketten& Tafel() {
  static Etiketten tafel;
  return tafel;
}

char16_t GrossAscii(char16_t c) noexcept {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c;
}

// The length test comes first because std::equal is given only the start of b and would otherwise
// read past it.
bool GleichOhneFall(std::u16string_view a, std::u16string_view b) noexcept {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           return GrossAscii(x) == GrossAscii(y);
         });
}

bool KleinerOhneFall(std::string_view a, std::string_view b) noexcept {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return base::GrossAscii(x) < base::GrossAscii(y);
  });
}

// The units that may continue a name. Setting bit 0x20 folds ASCII capitals onto small letters, so
// one range test covers both cases.
bool IstNameZeichen(char16_t c) noexcept {
  if (c < 0x80)
    return ((c | 0x20) >= u'a' && (c | 0x20) <= u'z') || (c >= u'0' && c <= u'9') || c == u'#' || c == u'$' ||
           c == u'_';
  return Lexerhilfe::IstBuchstabe(c) || Lexerhilfe::IstZiffer(c);
}

// Only a carrier for the braced tables below: the initializer lists live no longer than the call
// they are written in, which is why Tafelsignaturen copies every text.
struct Tafelzeile {
  std::string_view Name;
  std::initializer_list<const char*> Parameter;
};

std::vector<CodeSignatur> Tafelsignaturen(std::initializer_list<Tafelzeile> zeilen) {
  std::vector<CodeSignatur> s;
  for (const Tafelzeile& z : zeilen)
    s.emplace_back(std::string(z.Name), std::vector<std::string>(z.Parameter.begin(), z.Parameter.end()));
  return s;
}

// Die Signaturen aller Dialekte, dann je Dialekt.
const std::vector<CodeSignatur>& Signaturtafel(int dialekt) {
  // Entry 0 holds for all dialects, entries 1 to 4 belong to dialect value plus one. Overloads are
  // separate rows with the same name, such as CONVERT with two and with three parameters.
  static const std::vector<CodeSignatur> tafeln[5] = {
      Tafelsignaturen({{"COALESCE", {"value1", "value2", "…"}},
                       {"NULLIF", {"expression1", "expression2"}},
                       {"REPLACE", {"string", "pattern", "replacement"}},
                       {"ROUND", {"numeric", "length"}},
                       {"UPPER", {"string"}},
                       {"LOWER", {"string"}},
                       {"ABS", {"numeric"}},
                       {"COUNT", {"expression"}},
                       {"SUM", {"expression"}},
                       {"AVG", {"expression"}},
                       {"MIN", {"expression"}},
                       {"MAX", {"expression"}}}),
      Tafelsignaturen({{"SUBSTRING", {"expression", "start", "length"}},
                       {"DATEADD", {"datepart", "number", "date"}},
                       {"DATEDIFF", {"datepart", "startdate", "enddate"}},
                       {"DATEPART", {"datepart", "date"}},
                       {"CONVERT", {"data_type", "expression"}},
                       {"CONVERT", {"data_type", "expression", "style"}},
                       {"ISNULL", {"check_expression", "replacement_value"}},
                       {"CHARINDEX", {"expressionToFind", "expressionToSearch"}},
                       {"CHARINDEX", {"expressionToFind", "expressionToSearch", "start_location"}},
                       {"LEFT", {"character_expression", "integer_expression"}},
                       {"RIGHT", {"character_expression", "integer_expression"}},
                       {"LEN", {"string_expression"}},
                       {"FORMAT", {"value", "format"}},
                       {"FORMAT", {"value", "format", "culture"}},
                       {"IIF", {"boolean_expression", "true_value", "false_value"}}}),
      Tafelsignaturen({{"SUBSTRING", {"string", "start", "count"}},
                       {"TO_CHAR", {"value", "format"}},
                       {"DATE_TRUNC", {"field", "source"}},
                       {"LEFT", {"string", "n"}},
                       {"RIGHT", {"string", "n"}},
                       {"LENGTH", {"string"}}}),
      Tafelsignaturen({{"SUBSTRING", {"str", "pos", "len"}},
                       {"IFNULL", {"expr1", "expr2"}},
                       {"DATE_FORMAT", {"date", "format"}},
                       {"CONCAT", {"str1", "str2", "…"}},
                       {"LEFT", {"str", "len"}},
                       {"RIGHT", {"str", "len"}},
                       {"LENGTH", {"str"}}}),
      Tafelsignaturen({{"SUBSTR", {"X", "Y", "Z"}},
                       {"IFNULL", {"X", "Y"}},
                       {"LENGTH", {"X"}},
                       {"STRFTIME", {"format", "time-value"}}}),
  };
  return tafeln[dialekt];
}

}  // namespace

SqlSprache::SqlSprache(SqlDialekt dialekt)
    : dialekt_(dialekt), regeln_(static_cast<std::uint8_t>(dialekt) > 3 ? SqlDialekt::Sqlite : dialekt) {
  // regeln_ is at most 3 here, because larger dialect values were mapped to SQLite, so the index
  // stays inside the table.
  const Woerter& w = kDialekte[static_cast<std::size_t>(regeln_)];
  schluesselwoerter_ = Menge(Verbunden(kSchluesselwoerter, w.Schluesselwoerter));
  funktionen_ = Menge(Verbunden(kFunktionen, w.Funktionen));
  typen_ = Menge(Verbunden(kTypen, w.Typen));
  // A word that is both type and function counts as a function, such as SYSDATETIME in T-SQL or
  // DATE in SQLite. This has to happen before arten_ is filled, since types go in ahead of
  // functions there.
  std::erase_if(typen_, [&](const std::u16string& t) { return funktionen_.contains(t); });
  arten_ = decltype(arten_)(64, WortHash{Textvergleich::OhneFall}, WortGleich{Textvergleich::OhneFall});
  // emplace keeps an existing entry, so the order of this list is the precedence: keyword, type,
  // function. LEFT is a common keyword and a T-SQL function, and is therefore coloured as a
  // keyword.
  for (const auto& [menge, art] :
       {std::pair{&schluesselwoerter_, CodeArt::Schluesselwort}, std::pair{&typen_, CodeArt::Typ},
        std::pair{&funktionen_, CodeArt::Funktion}})
    for (const std::u16string& w : *menge)
      arten_.emplace(w, art);
}

const std::shared_ptr<SqlSprache>& SqlSprache::Instanz() {
  static const std::shared_ptr<SqlSprache> instanz = std::make_shared<SqlSprache>(SqlDialekt::TSql);
  return instanz;
}
const std::shared_ptr<SqlSprache>& SqlSprache::PostgreSql() {
  static const std::shared_ptr<SqlSprache> instanz = std::make_shared<SqlSprache>(SqlDialekt::PostgreSql);
  return instanz;
}
const std::shared_ptr<SqlSprache>& SqlSprache::MySql() {
  static const std::shared_ptr<SqlSprache> instanz = std::make_shared<SqlSprache>(SqlDialekt::MySql);
  return instanz;
}
const std::shared_ptr<SqlSprache>& SqlSprache::Sqlite() {
  static const std::shared_ptr<SqlSprache> instanz = std::make_shared<SqlSprache>(SqlDialekt::Sqlite);
  return instanz;
}

// Square brackets, braces and the backslash are not in the list; where no other rule takes them,
// they stay without a section.
bool SqlSprache::IstOperator(char16_t c) noexcept {
  return c < 0x80 && std::u16string_view(u"!%&()*+,-./:;<=>?@^|~").find(c) != std::u16string_view::npos;
}

bool SqlSprache::Ist(std::u16string_view text, std::initializer_list<std::u16string_view> woerter) noexcept {
  return std::any_of(woerter.begin(), woerter.end(),
                     [&](std::u16string_view w) { return GleichOhneFall(text, w); });
}

// Reads the word behind a section straight from the text. For "BEGIN TRAN" and index 0 the section
// ends at 5, the blank is skipped and the result is "TRAN". It is empty at the end of the line or
// when something other than a word follows, a comment for instance.
std::u16string_view SqlSprache::Folgewort(std::u16string_view zeile,
                                          const std::vector<CodeAbschnitt>& abschnitte,
                                          std::size_t index) noexcept {
  if (index >= abschnitte.size())
    return {};
  const CodeAbschnitt& a = abschnitte[index];
  std::size_t i =
      std::min(static_cast<std::size_t>(a.Anfang) + static_cast<std::size_t>(a.Laenge), zeile.size());
  while (i < zeile.size() && Lexerhilfe::IstLeerraum(zeile[i]))
    ++i;
  std::size_t e = i;
  while (e < zeile.size() &&
         (Lexerhilfe::IstBuchstabe(zeile[e]) || Lexerhilfe::IstZiffer(zeile[e]) || zeile[e] == u'_'))
    ++e;
  return zeile.substr(i, e - i);
}

// Maps the kind in the low byte of the state to a colour, so that a continued line looks like the
// one that opened it. Double quotes (3) mean text in MySQL and a name elsewhere; bracketed (5) and
// backtick (7) names fall to the default.
CodeArt SqlSprache::ArtVon(std::int32_t art) const noexcept {
  switch (art) {
    case 1:
      return CodeArt::Kommentar;
    case 2:
    case 4:
    case 6:
      return CodeArt::Zeichenkette;
    case 3:
      return Ist(SqlDialekt::MySql) ? CodeArt::Zeichenkette : CodeArt::Bezeichner;
    default:
      return CodeArt::Bezeichner;
  }
}

// Returns the length of the opening mark with both dollar signs, or 0 if there is none: "$$" gives
// 2, "$a1$" gives 4. A digit cannot start a label, so "$1" gives 0 and is left to Variable.
std::size_t SqlSprache::Etikett(std::u16string_view zeile, std::size_t stelle) noexcept {
  const std::size_t n = zeile.size();
  if (stelle + 1 >= n || zeile[stelle] != u'$')
    return 0;
  if (zeile[stelle + 1] == u'$')
    return 2;
  const char16_t erstes = zeile[stelle + 1];
  if (!Lexerhilfe::IstBuchstabe(erstes) && erstes != u'_')
    return 0;
  std::size_t i = stelle + 2;
  while (i < n && (Lexerhilfe::IstBuchstabe(zeile[i]) || Lexerhilfe::IstZiffer(zeile[i]) || zeile[i] == u'_'))
    ++i;
  return i < n && zeile[i] == u'$' ? i + 1 - stelle : 0;
}

// Gives a label a small number that fits into the line state. The table only grows, so a number
// once handed out keeps its meaning for states that callers still hold.
std::int32_t SqlSprache::EtikettNummer(std::u16string_view etikett) {
  Etiketten& t = Tafel();
  const std::scoped_lock sperre(t.Sperre);
  const std::u16string schluessel(etikett);
  if (const auto it = t.Index.find(schluessel); it != t.Index.end())
    return it->second;
  // With the table full, a new label is not stored and gets number 0, which it then shares with
  // "$$".
  if (t.Liste.size() >= kMaxEtiketten)
    return 0;
  const auto nummer = static_cast<std::int32_t>(t.Liste.size());
  t.Liste.push_back(schluessel);
  t.Index.emplace(schluessel, nummer);
  return nummer;
}

// Includes the empty label, so the count is at least 1.
std::size_t SqlSprache::EtikettAnzahl() {
  Etiketten& t = Tafel();
  const std::scoped_lock sperre(t.Sperre);
  return t.Liste.size();
}

// Continues the open construct from start. If it closes, zustand becomes 0 and the result is the
// index behind the end; otherwise the result is the line length and zustand still names the
// construct for the next line.
std::size_t SqlSprache::Weiter(std::u16string_view zeile, std::size_t start, std::int32_t& zustand) const {
  const std::size_t n = zeile.size();
  const auto oben = static_cast<std::uint32_t>(zustand) >> 8;
  switch (zustand & 0xFF) {
    case 1: {
      // Depth d is stored as d * 256 + 1, so 513 means two open comments. Values below 512,
      // including a bare 1, count as depth 1, and larger depths are capped.
      std::int32_t d =
          zustand >= 512 ? static_cast<std::int32_t>(std::min<std::uint32_t>(oben, kMaxKommentartiefe)) : 1;
      const bool schachtelt = Ist(SqlDialekt::TSql) || Ist(SqlDialekt::PostgreSql);
      for (std::size_t i = start; i < n; ++i) {
        if (zeile[i] == u'*' && i + 1 < n && zeile[i + 1] == u'/') {
          if (--d == 0) {
            zustand = 0;
            return i + 2;
          }
          ++i;
        } else if (schachtelt && zeile[i] == u'/' && i + 1 < n && zeile[i + 1] == u'*') {
          d = std::min(d + 1, kMaxKommentartiefe);
          ++i;
        }
      }
      zustand = d * 256 + 1;
      return n;
    }
    case 2:
    case 3:
    case 5:
    case 6:
    case 7: {
      const std::int32_t art = zustand & 0xFF;
      // Kinds 2 and 6 close with a single quote, 3 with a double quote, 5 with a square bracket
      // and 7 with a backtick.
      const char16_t zu = art == 2 || art == 6 ? u'\'' : art == 3 ? u'"' : art == 5 ? u']' : u'`';
      // A backslash protects the next unit in PostgreSQL's E strings and in both quoted forms of
      // MySQL; elsewhere it is plain content.
      const bool flucht = art == 6 || ((art == 2 || art == 3) && Ist(SqlDialekt::MySql));
      for (std::size_t i = start; i < n; ++i) {
        if (flucht && zeile[i] == u'\\') {
          ++i;
        } else if (zeile[i] == zu) {
          // A doubled closing sign is content, not an end: 'it''s' read from 1 skips the pair at 3
          // and 4 and ends at 7. Both signs must stand on the same line, as a closing sign at the
          // very end of a line closes.
          if (i + 1 < n && zeile[i + 1] == zu) {
            ++i;
            continue;
          }
          zustand = 0;
          return i + 1;
        }
      }
      return n;
    }
    case 4: {
      std::u16string etikett;
      {
        // The label is copied under the lock and the scan runs without it. A reference would not
        // do, because another thread may add a label and make the list move its elements.
        Etiketten& t = Tafel();
        const std::scoped_lock sperre(t.Sperre);
        if (oben < t.Liste.size())
          etikett = t.Liste[oben];
      }
      for (std::size_t i = start; i < n; ++i) {
        // The bound on the length comes before the last access, so the closing dollar sign is read
        // only if it exists. With label "a", "x$a$" matches at 1 and ends at 4.
        if (zeile[i] == u'$' && zeile.substr(i + 1).starts_with(etikett) && i + 1 + etikett.size() < n &&
            zeile[i + 1 + etikett.size()] == u'$') {
          zustand = 0;
          return i + etikett.size() + 2;
        }
      }
      return n;
    }
    default:
      // An unknown kind is dropped and scanning starts at the same place with nothing open.
      zustand = 0;
      return start;
  }
}

// Returns the length and colour of a parameter or variable at p; length 0 means there is none, and
// the caller goes on to the next rules.
std::pair<std::size_t, CodeArt> SqlSprache::Variable(std::u16string_view zeile,
                                                     std::size_t p) const noexcept {
  const std::size_t n = zeile.size();
  const char16_t ch = zeile[p];
  const char16_t c = p + 1 < n ? zeile[p + 1] : u'\0';
  const auto ziffernAb = [&](std::size_t i) {
    while (i < n && Lexerhilfe::IstAsciiZiffer(zeile[i]))
      ++i;
    return i;
  };
  const auto nameAb = [&](std::size_t i) {
    while (i < n && IstNameZeichen(zeile[i]))
      ++i;
    return i;
  };
  if (ch == u'$' && Ist(SqlDialekt::PostgreSql) && Lexerhilfe::IstAsciiZiffer(c))
    return {ziffernAb(p + 1) - p, CodeArt::Variable};
  // The letter is required so that a colon on its own remains an operator.
  if (ch == u':' && Ist(SqlDialekt::Sqlite) && (Lexerhilfe::IstBuchstabe(c) || c == u'_'))
    return {nameAb(p + 1) - p, CodeArt::Variable};
  // The number is optional: "?" has length 1 and "?12" has length 3.
  if (ch == u'?' && Ist(SqlDialekt::Sqlite))
    return {ziffernAb(p + 1) - p, CodeArt::Variable};
  // PostgreSQL is left out, so there the sign falls through to the operators.
  if (ch == u'@' && !Ist(SqlDialekt::PostgreSql)) {
    const bool doppelt = c == u'@';
    const std::size_t a = p + (doppelt ? 2 : 1);
    const std::size_t e = nameAb(a);
    // A sign without a name behind it is no variable and ends up as an operator.
    if (e == a)
      return {0, CodeArt::Text};
    // "@@ROWCOUNT" is coloured as a function in T-SQL, while the doubled form counts as a variable
    // in the other dialects that reach this point.
    return {e - p, doppelt && Ist(SqlDialekt::TSql) ? CodeArt::Funktion : CodeArt::Variable};
  }
  return {0, CodeArt::Text};
}

std::size_t SqlSprache::Zahl(std::u16string_view zeile, std::size_t start) const noexcept {
  const std::size_t n = zeile.size();
  std::size_t i = start;
  // The prefix needs at least one hex digit, otherwise only the 0 is the number. PostgreSQL skips
  // this branch, so "0x1F" is read there as the number 0 and the name x1F.
  if (!Ist(SqlDialekt::PostgreSql) && i + 2 < n && zeile[i] == u'0' &&
      (zeile[i + 1] == u'x' || zeile[i + 1] == u'X') && Lexerhilfe::IstHexZiffer(zeile[i + 2])) {
    i += 2;
    while (i < n && Lexerhilfe::IstHexZiffer(zeile[i]))
      ++i;
    return i;
  }
  while (i < n && Lexerhilfe::IstAsciiZiffer(zeile[i]))
    ++i;
  // This also serves numbers that begin with the point: for ".5" the digit loop above takes
  // nothing and i is still at the start.
  if (i < n && zeile[i] == u'.') {
    ++i;
    while (i < n && Lexerhilfe::IstAsciiZiffer(zeile[i]))
      ++i;
  }
  if (i < n && (zeile[i] == u'e' || zeile[i] == u'E')) {
    // k runs ahead on trial and is adopted only if a digit follows. "2e+5" ends at 4, but "2e"
    // ends at 1 and leaves the letter to become a name.
    std::size_t k = i + 1;
    if (k < n && (zeile[k] == u'+' || zeile[k] == u'-'))
      ++k;
    if (k < n && Lexerhilfe::IstAsciiZiffer(zeile[k])) {
      while (k < n && Lexerhilfe::IstAsciiZiffer(zeile[k]))
        ++k;
      i = k;
    }
  }
  return i;
}

std::int32_t SqlSprache::Zerlege(std::u16string_view zeile, std::int32_t zustand,
                                 std::vector<CodeAbschnitt>& ziel) {
  const std::size_t n = zeile.size();
  std::size_t b = 0;
  if (zustand != 0) {
    // The kind is saved first because Weiter sets the state to 0 when the construct closes, and
    // the colour is still needed after that.
    const std::int32_t art = zustand & 0xFF;
    b = Weiter(zeile, 0, zustand);
    Lexerhilfe::Abschnitt(ziel, 0, b, ArtVon(art));
  }
  const bool mysql = Ist(SqlDialekt::MySql), postgres = Ist(SqlDialekt::PostgreSql),
             tsql = Ist(SqlDialekt::TSql);
  // Öffnet ein Gebilde der Art ab dem Inhalt an der Stelle inhalt; der Abschnitt beginnt bei b.
  const auto gebilde = [&](std::int32_t neu, std::size_t inhalt, CodeArt art) {
    // Sets the new state and lets Weiter look for the end on this line. If there is none, b
    // becomes n, the loop stops and the state goes out with the return value.
    zustand = neu;
    const std::size_t f = Weiter(zeile, inhalt, zustand);
    Lexerhilfe::Abschnitt(ziel, b, f, art);
    b = f;
  };
  while (b < n) {
    const char16_t ch = zeile[b];
    const char16_t c = b + 1 < n ? zeile[b + 1] : u'\0';
    if (Lexerhilfe::IstLeerraum(ch)) {
      ++b;
    } else if ((ch == u'-' && c == u'-') || (ch == u'#' && mysql)) {
      // "#" opens a comment only in MySQL; elsewhere it begins a name, as in T-SQL's temporary
      // tables.
      Lexerhilfe::Abschnitt(ziel, b, n, CodeArt::Kommentar);
      return 0;
    } else if (ch == u'/' && c == u'*') {
      // 257 is depth 1 of a comment: 1 * 256 + 1.
      gebilde(257, b + 2, CodeArt::Kommentar);
    } else if (postgres && (ch == u'E' || ch == u'e') && c == u'\'') {
      // The prefixed strings have to be tried before the names, or the letter would be split off
      // as a name of its own. The kind differs too: E strings know the backslash, N strings below
      // use the plain kind 2.
      gebilde(6, b + 2, CodeArt::Zeichenkette);
    } else if (tsql && (ch == u'N' || ch == u'n') && c == u'\'') {
      gebilde(2, b + 2, CodeArt::Zeichenkette);
    } else if (ch == u'\'') {
      gebilde(2, b + 1, CodeArt::Zeichenkette);
    } else if (const std::size_t m = postgres && ch == u'$' ? Etikett(zeile, b) : 0; m > 0) {
      // m counts both dollar signs, so the label is m - 2 long: for "$a$" m is 3 and the label is
      // one unit. Its number goes above the low byte, with kind 4 below.
      gebilde(EtikettNummer(zeile.substr(b + 1, m - 2)) * 256 + 4, b + m, CodeArt::Zeichenkette);
    } else if (ch == u'"' || (ch == u'[' && tsql) || (ch == u'`' && mysql)) {
      const std::int32_t art = ch == u'"' ? 3 : ch == u'[' ? 5 : 7;
      gebilde(art, b + 1, ArtVon(art));
    } else if (const auto [laenge, art] = Variable(zeile, b); laenge > 0) {
      Lexerhilfe::Abschnitt(ziel, b, b + laenge, art);
      b += laenge;
    } else if ((ch == u'.' && Lexerhilfe::IstAsciiZiffer(c)) || Lexerhilfe::IstAsciiZiffer(ch)) {
      const std::size_t f = Zahl(zeile, b);
      Lexerhilfe::Abschnitt(ziel, b, f, CodeArt::Zahl);
      b = f;
    } else if (Lexerhilfe::IstBuchstabe(ch) || ch == u'#' || ch == u'_') {
      std::size_t f = b + 1;
      while (f < n && IstNameZeichen(zeile[f]))
        ++f;
      // The whole name is read before the lookup, so a keyword inside a longer name, such as ORDER
      // in ORDER_ID, is not coloured.
      const auto it = arten_.find(zeile.substr(b, f - b));
      Lexerhilfe::Abschnitt(ziel, b, f, it != arten_.end() ? it->second : CodeArt::Bezeichner);
      b = f;
    } else if (IstOperator(ch)) {
      std::size_t f = b + 1;
      while (f < n && IstOperator(zeile[f]) &&
             !(f + 1 < n &&
               ((zeile[f] == u'-' && zeile[f + 1] == u'-') || (zeile[f] == u'/' && zeile[f + 1] == u'*'))))
        ++f;
      Lexerhilfe::Abschnitt(ziel, b, f, CodeArt::Operator);
      b = f;
    } else {
      ++b;
    }
  }
  return zustand;
}

void SqlSprache::Faltbereiche(const CodeDokument* dokument, std::vector<CodeFaltbereich>* ziel) {
  if (!dokument)
    throw base::ArgumentNullFehler("dokument");
  if (!ziel)
    throw base::ArgumentNullFehler("ziel");
  std::vector<std::int32_t> bloecke, klammern, regionen;
  const auto lege = [](std::vector<std::int32_t>& stapel, std::int32_t zeile) {
    // Openings beyond the limit are not recorded, which bounds the memory for deeply nested or
    // unbalanced text.
    if (stapel.size() < kMaxStapel)
      stapel.push_back(zeile);
  };
  std::vector<CodeFaltbereich> bereiche;
  const auto schliesse = [&](std::vector<std::int32_t>& stapel, std::int32_t zeile) {
    if (stapel.empty())
      return;
    const std::int32_t von = stapel.back();
    stapel.pop_back();
    // A pair on one line is taken off the stack but gives no range, as there is nothing to fold.
    if (zeile > von)
      bereiche.push_back({von, zeile});
  };
  std::int32_t s = 0;
  std::int32_t kommentarAb = -1;
  std::vector<CodeAbschnitt> abschnitte;
  const int zeilen = dokument->ZeilenAnzahl();
  for (int i = 0; i < zeilen; ++i) {
    const std::u16string_view zeile = dokument->Zeile(i);
    abschnitte.clear();
    const std::int32_t e = Zerlege(zeile, s, abschnitte);
    // Comment ranges come from the states before and after a line, not from the sections. If one
    // comment closes and another opens on the same line, both states say comment and the range
    // simply runs on. A comment still open at the end of the document gives no range.
    if ((s & 0xFF) == 1) {
      if ((e & 0xFF) != 1 && kommentarAb >= 0) {
        if (i > kommentarAb)
          bereiche.push_back({kommentarAb, i});
        kommentarAb = -1;
      }
    } else if ((e & 0xFF) == 1) {
      kommentarAb = i;
    }
    s = e;
    for (std::size_t k = 0; k < abschnitte.size(); ++k) {
      const CodeAbschnitt& a = abschnitte[k];
      const std::u16string_view w =
          zeile.substr(static_cast<std::size_t>(a.Anfang), static_cast<std::size_t>(a.Laenge));
      switch (a.Art) {
        case CodeArt::Schluesselwort:
          if (Ist(w, {u"BEGIN"})) {
            // BEGIN TRAN and its relatives have no matching END, so an entry for them would shift
            // every later pair.
            if (!Ist(Folgewort(zeile, abschnitte, k),
                     {u"TRAN", u"TRANSACTION", u"DISTRIBUTED", u"DIALOG", u"CONVERSATION"}))
              lege(bloecke, i);
          } else if (Ist(w, {u"CASE"})) {
            // In END CASE the word END has already closed the block; counting CASE again would
            // leave an entry without a partner. Only the section directly before it on the same
            // line is checked.
            const bool nachEnd =
                k > 0 && Ist(zeile.substr(static_cast<std::size_t>(abschnitte[k - 1].Anfang),
                                          static_cast<std::size_t>(abschnitte[k - 1].Laenge)),
                             {u"END"});
            if (!nachEnd)
              lege(bloecke, i);
          } else if (Ist(w, {u"END"})) {
            // IF, LOOP, WHILE and REPEAT are never put on the stack, so their END forms must not
            // take anything off it.
            if (!Ist(Folgewort(zeile, abschnitte, k), {u"IF", u"LOOP", u"WHILE", u"REPEAT"}))
              schliesse(bloecke, i);
          }
          break;
        case CodeArt::Kommentar:
          // The longer mark has 12 units and the shorter one 9. The text must begin directly
          // behind the dashes, case does not matter, and a title may follow.
          if (w.size() >= 12 && Ist(w.substr(0, 12), {u"--#endregion"}))
            schliesse(regionen, i);
          else if (w.size() >= 9 && Ist(w.substr(0, 9), {u"--#region"}))
            lege(regionen, i);
          break;
        case CodeArt::Operator:
          // Neighbouring operators share a section, so "))," has to be looked at unit by unit to
          // close two brackets.
          for (const char16_t z : w) {
            if (z == u'(')
              lege(klammern, i);
            else if (z == u')')
              schliesse(klammern, i);
          }
          break;
        default:
          break;
      }
    }
  }
  // Sorts by first line and puts the longer range first, so outer ranges precede inner ones. Equal
  // ranges, such as two brackets opened and closed on the same lines, become neighbours, which
  // unique needs to remove them.
  std::stable_sort(bereiche.begin(), bereiche.end(), [](const CodeFaltbereich& a, const CodeFaltbereich& b) {
    return a.ErsteZeile != b.ErsteZeile ? a.ErsteZeile < b.ErsteZeile : a.LetzteZeile > b.LetzteZeile;
  });
  bereiche.erase(std::unique(bereiche.begin(), bereiche.end()), bereiche.end());
  ziel->insert(ziel->end(), bereiche.begin(), bereiche.end());
}

void SqlSprache::Vorschlaege(const CodeDokument&, std::int32_t, std::vector<CodeVorschlag>& ziel) {
  // The list depends only on the dialect, not on document or position, so it is built on the first
  // call and copied from then on.
  if (vorschlaege_.empty()) {
    const Woerter& w = kDialekte[static_cast<std::size_t>(regeln_)];
    std::vector<CodeVorschlag> liste;
    Wortmenge gesehen = Menge(u"");
    const auto dazu = [&](std::u16string_view woerter, CodeVorschlagArt art, const Wortmenge& menge) {
      // The set test drops words the constructor removed: SYSDATETIME is listed under the T-SQL
      // types but is no longer in typen_, so it appears as a function. gesehen spans all kinds, so
      // a word in several lists is offered once, under the first kind added, in the same
      // precedence as the colouring.
      for (const std::u16string_view wort : Lexerhilfe::Woerter(woerter))
        if (menge.contains(wort) && gesehen.emplace(wort).second)
          liste.emplace_back(base::Utf16ZuUtf8(wort), art);
    };
    dazu(kSchluesselwoerter, CodeVorschlagArt::Schluesselwort, schluesselwoerter_);
    dazu(w.Schluesselwoerter, CodeVorschlagArt::Schluesselwort, schluesselwoerter_);
    dazu(kTypen, CodeVorschlagArt::Typ, typen_);
    dazu(w.Typen, CodeVorschlagArt::Typ, typen_);
    dazu(kFunktionen, CodeVorschlagArt::Funktion, funktionen_);
    dazu(w.Funktionen, CodeVorschlagArt::Funktion, funktionen_);
    std::stable_sort(liste.begin(), liste.end(), [](const CodeVorschlag& a, const CodeVorschlag& b) {
      return KleinerOhneFall(a.Text, b.Text);
    });
    vorschlaege_ = std::move(liste);
  }
  ziel.insert(ziel.end(), vorschlaege_.begin(), vorschlaege_.end());
}

void SqlSprache::Signaturen(std::string_view funktion, std::vector<CodeSignatur>& ziel) {
  // Common signatures come first, then those of the dialect. All matches are appended, so
  // "convert" in T-SQL yields both overloads, and an unknown name leaves ziel unchanged.
  for (const int tafel : {0, static_cast<int>(regeln_) + 1})
    for (const CodeSignatur& s : Signaturtafel(tafel))
      if (base::GleichOhneAsciiFall(s.Name, funktion))
        ziel.push_back(s);
}

}  // namespace velmor::ui
