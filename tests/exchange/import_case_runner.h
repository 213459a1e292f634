#pragma once
// The import's case folders (fixtures/import/<case>/): sheet.txt describes the workbook
// (format in make_xls.py), mapping.def (optional) is loaded over the automatic mapping, and
// expected.txt holds the dialog settings, the statements run before the import, the outcome,
// the messages and the rows the tables hold afterwards:
//
//   @kinds xlsx xls        workbook kinds the case runs with (default both)
//   @sheet NAME            the sheet imported (default: the first of the sorted list)
//   @ageunit 1|2|3         Day(s), Month(s), Year(s)
//   @labmask N             the laboratory-unit mask chosen in the four lists
//   @before SQL            a statement run on the empty database first
//   @cancelat N            the progress window's cancel is pressed after N rows
//   @outcome imported|failed|cancelled|nothing
//   @message TEXT          a message shown (in order); @messageprefix TEXT: its beginning
//   [table col col ...]    the table's rows afterwards (tab-separated, ordered by key);
//                          dates read yyyy-mm-dd, "@today" is today, numbers compare as numbers
//
// Used by the GoogleTest runs on both backends.

#include "helper_import_workbooks.h"

#include "exchange/ImportExcState.h"
#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "shell/MessageSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// Readable texts in the test's failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

struct CImportCaseTable
{
    QString name;
    QStringList columns;
    QList<QStringList> rows;
};

struct CImportCase
{
    QStringList kinds{QStringLiteral("xlsx"), QStringLiteral("xls")};
    QString sheet;
    int ageUnit = 3;
    int labMask = 0;
    QStringList before;
    int cancelAt = -1;
    QString outcome = QStringLiteral("imported");
    QStringList messages;
    QList<bool> messageIsPrefix;
    QList<CImportCaseTable> tables;
};

inline QString ImportCaseFolder(const QString &name)
{
    return QStringLiteral(NG_TEST_FIXTURE_DIR "import/") + name;
}

inline QStringList ImportCaseNames()
{
    return QDir(QStringLiteral(NG_TEST_FIXTURE_DIR "import")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The workbook kinds a case runs with (read before any test runs).
inline QStringList ImportCaseKinds(const QString &name)
{
    QFile file(ImportCaseFolder(name) + QStringLiteral("/expected.txt"));
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray &line : file.readAll().split('\n'))
            if (line.startsWith("@kinds "))
                return QString::fromUtf8(line.mid(7)).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return CImportCase().kinds;
}

inline CImportCase ReadImportCase(const QString &name)
{
    CImportCase c;
    QFile file(ImportCaseFolder(name) + QStringLiteral("/expected.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('@'))) {
            const QString word = line.mid(1).section(QLatin1Char(' '), 0, 0);
            const QString rest = line.mid(word.size() + 2);
            if (word == QLatin1String("kinds"))
                c.kinds = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            else if (word == QLatin1String("sheet"))
                c.sheet = rest;
            else if (word == QLatin1String("ageunit"))
                c.ageUnit = rest.toInt();
            else if (word == QLatin1String("labmask"))
                c.labMask = rest.toInt();
            else if (word == QLatin1String("before"))
                c.before.append(rest);
            else if (word == QLatin1String("cancelat"))
                c.cancelAt = rest.toInt();
            else if (word == QLatin1String("outcome"))
                c.outcome = rest;
            else if (word == QLatin1String("message") || word == QLatin1String("messageprefix")) {
                c.messages.append(rest);
                c.messageIsPrefix.append(word == QLatin1String("messageprefix"));
            } else
                ADD_FAILURE() << "unknown line " << line.toStdString();
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            QStringList words = line.mid(1, line.size() - 2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            CImportCaseTable table;
            table.name = words.takeFirst();
            table.columns = words;
            c.tables.append(table);
            continue;
        }
        EXPECT_FALSE(c.tables.isEmpty()) << "a row before any table: " << line.toStdString();
        if (!c.tables.isEmpty())
            c.tables.last().rows.append(line.split(QLatin1Char('\t')));
    }
    return c;
}

inline QString ImportOutcomeName(ImportOutcome outcome)
{
    switch (outcome) {
    case ImportOutcome::Imported: return QStringLiteral("imported");
    case ImportOutcome::Failed: return QStringLiteral("failed");
    case ImportOutcome::Cancelled: return QStringLiteral("cancelled");
    case ImportOutcome::NothingToImport: return QStringLiteral("nothing");
    }
    return QString();
}

// The rows of a table as texts, ordered by its keys.
inline QList<QStringList> StoredRows(CHybridDatabase &db, const CImportCaseTable &table)
{
    const QString order = table.name == QLatin1String("records") ? QStringLiteral("personid, entryid")
                                                                 : QStringLiteral("personid");
    CHybridRecordset rs(&db);
    rs.Open(QStringLiteral("select %1 from %2 order by %3").arg(table.columns.join(QStringLiteral(", ")), table.name, order));
    QList<QStringList> rows;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < table.columns.size(); ++i) {
            const QString &column = table.columns[i];
            if (column == QLatin1String("birthday") || column.endsWith(QLatin1String("_date")))
                row.append(rs.GetDate(i).toString(Qt::ISODate));
            else
                row.append(rs.GetString(i));
        }
        rows.append(row);
    }
    return rows;
}

inline bool SameValue(const QString &stored, QString expected)
{
    if (expected == QLatin1String("@today"))
        expected = QDate::currentDate().toString(Qt::ISODate);
    if (stored == expected)
        return true;
    bool a = false, b = false;
    const double x = stored.toDouble(&a);
    const double y = expected.toDouble(&b);
    return a && b && std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(y));
}

// Writes the case's workbook of `kind` into `workDir` and imports it into `db` (open, with
// empty records tables), then checks the outcome, the messages and the tables.
inline void RunImportCase(const QString &name, const QString &kind, CHybridDatabase &db, const QString &workDir)
{
    const QString folder = ImportCaseFolder(name);
    const CImportCase c = ReadImportCase(name);
    EXPECT_TRUE(c.kinds.contains(kind)) << "the case does not apply to ." << kind.toStdString() << " workbooks";

    const QString workbook = workDir + QStringLiteral("/") + name + QStringLiteral(".") + kind;
    QString error;
    if (kind == QLatin1String("xls")) {
        ASSERT_TRUE(WriteTestXls(folder + QStringLiteral("/sheet.txt"), workbook, error)) << error.toStdString();
    } else {
        CTestBook desc;
        ASSERT_TRUE(ReadTestBook(folder + QStringLiteral("/sheet.txt"), desc, error)) << error.toStdString();
        ASSERT_TRUE(WriteTestXlsx(desc, workbook, error)) << error.toStdString();
    }
    for (const QString &statement : c.before)
        db.ExecuteSQL(statement);

    CImportExcState state;
    CRecordingMessageSink sink;
    state.m_strPath = workbook;
    ASSERT_TRUE(state.ListSheets(sink)) << sink.Last().toStdString();
    if (!c.sheet.isEmpty())
        state.m_strSheet = c.sheet;
    ASSERT_TRUE(state.ShowPreview(sink)) << sink.Last().toStdString();
    const QString mapping = folder + QStringLiteral("/mapping.def");
    if (QFileInfo::exists(mapping)) {
        ASSERT_TRUE(state.LoadDefinitions(mapping));
    }
    state.m_nAgeUnit = c.ageUnit;
    state.m_labUnits = {c.labMask & 8, c.labMask & 2, c.labMask & 4, c.labMask & 1};
    const ImportOutcome outcome =
        state.RunImport(db, sink, [&](int done, int) { return c.cancelAt < 0 || done < c.cancelAt; });

    EXPECT_EQ(ImportOutcomeName(outcome), c.outcome);
    ASSERT_EQ(sink.Texts().size(), c.messages.size()) << sink.Texts().join(QStringLiteral(" | ")).toStdString();
    for (int i = 0; i < c.messages.size(); ++i) {
        if (c.messageIsPrefix[i])
            EXPECT_TRUE(sink.Texts()[i].startsWith(c.messages[i])) << sink.Texts()[i].toStdString();
        else
            EXPECT_EQ(sink.Texts()[i], c.messages[i]);
    }
    for (const CImportCaseTable &table : c.tables) {
        const QList<QStringList> stored = StoredRows(db, table);
        EXPECT_EQ(stored.size(), table.rows.size()) << table.name.toStdString();
        for (int r = 0; r < std::min(stored.size(), table.rows.size()); ++r) {
            for (int col = 0; col < table.columns.size(); ++col) {
                const QString expected = table.rows[r].value(col);
                EXPECT_TRUE(SameValue(stored[r][col], expected))
                    << table.name.toStdString() << " row " << r << " " << table.columns[col].toStdString() << ": stored \""
                    << stored[r][col].toStdString() << "\", expected \"" << expected.toStdString() << "\"";
            }
        }
    }
}
