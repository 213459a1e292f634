#pragma once
// The records tables: creating a database file from the schema script shipped in the data
// folder, the default database in the user's data folder, new identifiers and the deletes.
// The deletes run in one transaction each and throw CDBException when the engine refuses;
// the database is then as it was.

#include <QString>

#include <functional>

class CHybridDatabase;

// The default database file, "recorddata50.db" in the user's writable data folder (the
// program folder is read-only once installed).
QString DefaultDatabasePath();
// The schema script in a program folder's data folder.
QString SchemaScriptPath(const QString &programFolder);

// Runs every statement of the schema script on the open database, in one transaction.
bool RunSchemaScript(CHybridDatabase &db, const QString &scriptPath, QString *error = nullptr);
// Creates a new database file at `path` from the script; refuses an existing file. The file
// appears only complete.
bool CreateDatabaseFile(const QString &path, const QString &scriptPath, QString *error = nullptr);
// Creates the default database from the script when it does not exist yet.
bool EnsureDefaultDatabase(const QString &scriptPath, QString *error = nullptr);

// A new person's id: the largest id + 1 (0 for an empty table); -1 without a database.
long NextPersonId(CHybridDatabase &db);
// A new entry's id among the entries of `personId`: the largest + 1, 0 for the first.
long NextEntryId(CHybridDatabase &db, long personId);

// Whether the person id, or that person's entry id, is stored; false without a database.
bool PersonIdExists(CHybridDatabase &db, long personId);
bool EntryIdExists(CHybridDatabase &db, long personId, long entryId);

// Runs `save`, which reads its new ids (NextPersonId, NextEntryId) and writes them in its own
// transaction. Two workstations saving at the same moment read the same largest id, and the
// later insert fails on the key: when `save` throws CDBException and `idsTaken` then says its
// ids have been stored meanwhile, `save` runs again with fresh ids, up to kNewIdAttempts runs
// in all. Any other failure, and the last one, is thrown on.
inline constexpr int kNewIdAttempts = 5;
void RunWithNewIds(const std::function<void()> &save, const std::function<bool()> &idsTaken);

// Deletes one entry with its chart comments.
void DeleteEntry(CHybridDatabase &db, long personId, long entryId);
// Deletes a person with every entry, contact row, milestone row and chart comment.
void DeletePerson(CHybridDatabase &db, long personId);
// Empties persons, contactinfo, motor_milestones, records and chart_data.
void DeleteAllRecords(CHybridDatabase &db);

// The record list's statements (the column orders the readers rely on).
namespace RecordStatements {
// Ten columns: personid, ssn_or_other_id, fname, lname, birthday, gender, race,
// gestational_age, father_height, mother_height.
inline constexpr char kPersonColumns[] =
    "Select personid, ssn_or_other_id, fname, lname, birthday, gender, race, gestational_age, father_height, "
    "mother_height";
inline constexpr char kAllPersons[] =
    "Select personid, ssn_or_other_id, fname, lname, birthday, gender, race, gestational_age, father_height, "
    "mother_height from persons order by personid";
// 24 columns, then "personid = %d" or "personid = %d and entryid = %d" follows.
inline constexpr char kEntryColumnsWhere[] =
    "Select personid, entryid, test_date, update_date, age, height, weight, sbp, dbp,"
    " head_cir, fbt, bhc, fg, tchl, waist, ac, ss, ts, status, notes,"
    " smoker, hyper, uimask, unitmask from records where ";
inline constexpr char kContactColumns[] =
    "Select street, city, state, zip, country, email, phone, field1, "
    "field2,field3,field4,field5,field6,field7,field8,field9,field10 from contactinfo where personid = ";
inline constexpr char kFieldLabels[] = "Select field_id, des from FieldDes order by field_id";
} // namespace RecordStatements
