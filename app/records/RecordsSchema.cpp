/*
 * Creates the records database from a script and provides the id lookups and deletes that work on
 * it. Creation runs from EnsureDefaultDatabase through CreateDatabaseFile to RunSchemaScript, each
 * answering false with an optional error text. The lookups and deletes return a neutral result
 * when the database is not open, and let CDBException pass otherwise. NextPersonId and NextEntryId
 * only read a free id without reserving it, which is why a save that uses them belongs in
 * RunWithNewIds.
 */
#include "records/RecordsSchema.h"

#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {
void SetError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The statements of the script: comment lines dropped, each ending in ';' at a line end.
QStringList ScriptStatements(const QString &script)
{
    QStringList statements;
    QString current;
    for (const QString &rawLine : script.split(QLatin1Char('\n'))) {
        // Trimming also removes a carriage return, which would otherwise hide the closing
        // semicolon from the test below.
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        // Only a semicolon at the end of a line closes a statement. The lines "create table a ("
        // and "id int);" are collected as one text, and cutting the last two characters leaves
        // "create table a (" and "id int)" joined by a line break.
        if (line.endsWith(QLatin1Char(';'))) {
            current.chop(2); // ";\n"
            statements.append(current.trimmed());
            current.clear();
        }
    }
    // The last statement of the script may lack its semicolon.
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}
} // namespace

QString DefaultDatabasePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("recorddata50.db"));
}

QString SchemaScriptPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("data/schema.sql"));
}

bool RunSchemaScript(CHybridDatabase &db, const QString &scriptPath, QString *error)
{
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        SetError(error, QStringLiteral("The database template '%1' could not be read.").arg(scriptPath));
        return false;
    }
    const QStringList statements = ScriptStatements(QString::fromUtf8(file.readAll()));
    // A statement that throws leaves this block before Commit, so none of the script's statements
    // takes effect, and the exception becomes a false result with its message.
    try {
        CHybridTransaction transaction(db);
        for (const QString &statement : statements)
            db.ExecuteSQL(statement);
        transaction.Commit();
    } catch (const CDBException &e) {
        SetError(error, e.Message());
        return false;
    }
    return true;
}

bool CreateDatabaseFile(const QString &path, const QString &scriptPath, QString *error)
{
    if (QFileInfo::exists(path)) {
        SetError(error, QStringLiteral("The file '%1' exists already.").arg(path));
        return false;
    }
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath())) {
        SetError(error, QStringLiteral("The folder '%1' could not be created.").arg(target.absolutePath()));
        return false;
    }
    // Built under a temporary name and renamed when complete, so no half-made database remains.
    const QString building = path + QStringLiteral(".creating");
    // Removes what an interrupted earlier attempt may have left, so the script starts on an empty
    // file.
    QFile::remove(building);
    {
        QFile empty(building);
        if (!empty.open(QIODevice::WriteOnly)) {
            SetError(error, QStringLiteral("The file '%1' could not be created.").arg(building));
            return false;
        }
    }
    // The inner block ends the life of the database object before the file is renamed or removed,
    // which some platforms refuse while a file is open.
    bool ok = false;
    {
        CHybridDatabase db;
        db.m_bUseDao = 1;
        ok = db.OpenForSchema(building);
        if (!ok)
            SetError(error, db.LastError());
        ok = ok && RunSchemaScript(db, scriptPath, error);
    }
    // QFile::rename does not overwrite, so a file that appeared at `path` since the check above is
    // kept; this attempt then fails and its temporary file is removed.
    if (ok && !QFile::rename(building, path)) {
        SetError(error, QStringLiteral("The file '%1' could not be created.").arg(path));
        ok = false;
    }
    if (!ok)
        QFile::remove(building);
    return ok;
}

bool EnsureDefaultDatabase(const QString &scriptPath, QString *error)
{
    const QString path = DefaultDatabasePath();
    // Any existing file is accepted without looking into it. A folder of that name is not a file
    // and ends in the "exists already" error of CreateDatabaseFile.
    if (QFileInfo(path).isFile())
        return true;
    return CreateDatabaseFile(path, scriptPath, error);
}

long NextPersonId(CHybridDatabase &db)
{
    if (!db.IsOpen())
        return -1;
    CHybridRecordset rs(&db);
    // Gaps are not filled: ids 0, 1 and 4 give 5. Once the person with the largest id is deleted,
    // that id is given out again, so rows left behind under it would attach to the new person.
    rs.Open(QStringLiteral("Select MAX(personid) from persons"));
    return rs.IsEOF() ? 0 : rs.GetLong(0) + 1;
}

long NextEntryId(CHybridDatabase &db, long personId)
{
    if (!db.IsOpen())
        return -1;
    CHybridRecordset rs(&db);
    // Counted per person: two persons may both have an entry 3, and only the pair of ids names one
    // entry.
    rs.Open(QStringLiteral("Select MAX(entryid) from records where personid = %1").arg(personId));
    return rs.IsEOF() ? 0 : rs.GetLong(0) + 1;
}

bool PersonIdExists(CHybridDatabase &db, long personId)
{
    if (!db.IsOpen())
        return false;
    CHybridRecordset rs(&db);
    rs.Open(QStringLiteral("Select count(*) from persons where personid = ?"), {int(personId)});
    return !rs.IsEOF() && rs.GetLong(0) > 0;
}

bool EntryIdExists(CHybridDatabase &db, long personId, long entryId)
{
    if (!db.IsOpen())
        return false;
    CHybridRecordset rs(&db);
    rs.Open(QStringLiteral("Select count(*) from records where personid = ? and entryid = ?"),
            {int(personId), int(entryId)});
    return !rs.IsEOF() && rs.GetLong(0) > 0;
}

void RunWithNewIds(const std::function<void()> &save, const std::function<bool()> &idsTaken)
{
    // The loop has no end condition because each run either returns or throws. `save` has to read
    // its ids anew on each run, and `idsTaken` has to ask about those of the run that just failed.
    // After the fifth failure the exception is passed on without asking.
    for (int attempt = 1;; ++attempt) {
        try {
            save();
            return;
        } catch (const CDBException &) {
            // The failed transaction is rolled back by now, so the check sees committed rows.
            if (attempt >= kNewIdAttempts || !idsTaken())
                throw;
        }
    }
}

void DeleteEntry(CHybridDatabase &db, long personId, long entryId)
{
    if (!db.IsOpen())
        return;
    CHybridTransaction transaction(db);
    db.ExecuteSQL(QStringLiteral("delete from records where personid = %1 and entryid = %2").arg(personId).arg(entryId));
    // Comments of a deleted entry would otherwise reappear on the next entry given its id.
    db.ExecuteSQL(
        QStringLiteral("delete from chart_data where personid = %1 and entry_id = %2").arg(personId).arg(entryId));
    transaction.Commit();
}

void DeletePerson(CHybridDatabase &db, long personId)
{
    if (!db.IsOpen())
        return;
    CHybridTransaction transaction(db);
    // The table names are put into the text because SQL cannot bind a name as a parameter. If one
    // delete throws, Commit is not reached and the person stays complete in all five tables.
    for (const char *table : {"records", "contactinfo", "motor_milestones", "chart_data", "persons"})
        db.ExecuteSQL(QStringLiteral("delete from %1 where personid = %2").arg(QLatin1String(table)).arg(personId));
    transaction.Commit();
}

void DeleteAllRecords(CHybridDatabase &db)
{
    if (!db.IsOpen())
        return;
    CHybridTransaction transaction(db);
    // Removes rows only: the tables themselves stay, and so do the field labels in FieldDes, which
    // is not in this list.
    for (const char *table : {"persons", "contactinfo", "motor_milestones", "records", "chart_data"})
        db.ExecuteSQL(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    transaction.Commit();
}
