// The import run of CImportExcState: each data row of the previewed sheet finds or adds its
// person, adds one entry and, for a person without one, a contact row; all in one
// transaction, so that a failing row leaves the database as it was.
#include "exchange/ImportExcState.h"

#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "shell/MessageSink.h"
#include "shell/SharedRoutines.h"

#include <QStringList>

#include <climits>
#include <cmath>
#include <exception>

namespace {

// Records hold kilograms and centimetres, so 10 pounds are stored as 4.53592 and 70 inches as
// 177.8.
constexpr double kPoundInKg = 0.453592;
constexpr double kInchInCm = 2.54;
// Bits of the uimask column, combined by SectionMask to 0x100 or 0x900.
constexpr int kSectionGrowth = 0x100;
constexpr int kSectionBlood = 0x800;

// Ends a run: everything is rolled back and the user reads `message`.
struct CImportStop
{
    // The complete text for the message box; RunImport shows it without adding the row again.
    QString message;
};
// Thrown when the progress callback returns false. A type of its own lets RunImport report
// Cancelled instead of Failed.
struct CImportCancel
{
};

QString NothingImported(int sheetRow, const QString &reason)
{
    // Row numbers are 0-based inside the import and 1-based in messages, so row 4 is shown as "Row
    // 5". A negative row means that the reason belongs to no single row.
    if (sheetRow < 0)
        return QStringLiteral("Nothing was imported. ") + reason;
    return QStringLiteral("Nothing was imported. Row %1: ").arg(sheetRow + 1) + reason;
}

// "Weight" for "Weight:", "Smoker" for "*Smoker:".
QString FieldName(int field)
{
    QString name = QString::fromLatin1(CImportExcState::Field(field).label);
    if (name.startsWith(QLatin1Char('*')))
        name.remove(0, 1);
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

QString KindOfCell(WorkbookCellType type)
{
    switch (type) {
    case WorkbookCellType::Number: return QStringLiteral("a number");
    case WorkbookCellType::Boolean: return QStringLiteral("a yes/no value");
    case WorkbookCellType::Date: return QStringLiteral("a date");
    default: return QStringLiteral("a text");
    }
}

bool IsBlankText(const QString &text)
{
    for (QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

int ClampToInt(double value)
{
    // Drops the fraction, so 120.7 becomes 120. Casting a double outside the int range is
    // undefined, so both ends are tested first. The tests are negated so that a NaN fails the
    // first one and gives INT_MIN.
    const double whole = std::trunc(value);
    if (!(whole > double(INT_MIN)))
        return INT_MIN;
    if (!(whole < double(INT_MAX)))
        return INT_MAX;
    return int(whole);
}

} // namespace

bool CImportExcState::GetCellText(int column, QString &text) const
{
    // A field without a usable column has an index outside the row and reads as absent. On false
    // `text` is left as it was, which lets InsertPerson start from empty strings.
    if (column < 0 || column >= int(m_rowCells.size()))
        return false;
    const RowCell &cell = m_rowCells[size_t(column)];
    // A cell without a value, or with blanks only, holds nothing to import.
    if (!cell.cell || IsBlankText(cell.text))
        return false;
    text = cell.text;
    return true;
}

bool CImportExcState::FieldText(int field, QString &text) const
{
    return GetCellText(m_fieldColumns[field], text);
}

const CWorkbookCell *CImportExcState::FieldCell(int field) const
{
    // Going through FieldText applies the same range and blank checks, so a cell holding only
    // spaces counts as absent and the index used below is valid.
    QString text;
    if (!FieldText(field, text))
        return nullptr;
    return m_rowCells[size_t(m_fieldColumns[field])].cell;
}

// False leaves `value` alone, and each caller chooses its own substitute: -1 for measurements, 0
// for pressures and for the age.
bool CImportExcState::FieldNumber(int field, double &value) const
{
    const CWorkbookCell *cell = FieldCell(field);
    if (!cell)
        return false;
    // A number cell gives its value exactly; a text was checked to be a number in full.
    value = cell->type == WorkbookCellType::Number ? cell->number : LeadingNumber(cell->text);
    return true;
}

// Gives an invalid date for an absent cell and also for text that is not a real m/d/yyyy date, so
// callers cannot tell the two apart.
QDate CImportExcState::FieldDate(int field) const
{
    const CWorkbookCell *cell = FieldCell(field);
    if (!cell)
        return QDate();
    if (cell->type == WorkbookCellType::Date)
        return cell->date;
    QDate date;
    if (IsDateText(cell->text, &date))
        return date;
    return QDate();
}

int CImportExcState::YesNoCode(int field) const
{
    QString text;
    // Code 3 means that the sheet gives no answer, as distinct from 0 for no.
    if (!FieldText(field, text))
        return 3;
    text = text.toLower();
    // Works on the formatted text: a true boolean cell reads "-1" and so contains a 1, a false one
    // reads "0". Any other text without "yes" or a 1 counts as no.
    return text.contains(QLatin1String("yes")) || text.contains(QLatin1Char('1')) ? 1 : 0;
}

long CImportExcState::GetAgeInDays() const
{
    double age = 0.0;
    if (!FieldNumber(ImportField::Age, age))
        return 0;
    // Unit 1 is days, 2 is months of 365.25 / 12 days, anything else years. An age of 2 years
    // gives 730.5, stored as 730.
    const double factor = m_nAgeUnit == 1 ? 1.0 : m_nAgeUnit == 2 ? 30.4375 : 365.25;
    const double days = std::trunc(age * factor);
    // The comparison is false for a NaN as well, so a value that does not fit a long becomes 0.
    return std::fabs(days) < double(LONG_MAX) ? long(days) : 0;
}

int CImportExcState::GetSmokerCode() const
{
    return YesNoCode(ImportField::Smoker);
}

int CImportExcState::GetHypertensionCode() const
{
    return YesNoCode(ImportField::Hypertension);
}

int CImportExcState::SectionMask() const
{
    using namespace ImportField;
    // One filled field of this list is enough to add the blood bit; the growth bit is set for
    // every entry.
    for (int field : {Systolic, Diastolic, Glucose, TotalCholesterol, Hdl, Triglycerides, Smoker, Hypertension}) {
        QString text;
        if (FieldText(field, text))
            return kSectionGrowth | kSectionBlood;
    }
    return kSectionGrowth;
}

void CImportExcState::ReadRow(int sheetRow)
{
    // Starts each row with empty slots, so no value of the previous row can carry over.
    m_rowCells.assign(m_headers.size(), RowCell());
    for (int field = 0; field < kFields; ++field) {
        const int column = m_fieldColumns[field];
        // Several fields may name the same column; the first reads it and the rest find the slot
        // filled.
        if (column < 0 || column >= int(m_rowCells.size()) || m_rowCells[size_t(column)].cell)
            continue;
        // Mapped columns count from the first column of the data, not from column A: with
        // m_firstColumn 2, mapped column 1 is sheet column 3.
        const CWorkbookCell &cell = m_sheet.Cell(sheetRow, m_firstColumn + column);
        if (cell.IsEmpty())
            continue;
        m_rowCells[size_t(column)] = {FormatCell(cell), &cell};
    }
}

// Runs before the row writes anything and throws at the first problem. After it, the readers can
// rely on the cell types checked here.
void CImportExcState::CheckRow() const
{
    // A row must say whose it is: without a name or an ID text it would join every other
    // such row as one nameless person.
    QString key;
    if (!FieldText(ImportField::FirstName, key) && !FieldText(ImportField::LastName, key)
        && !FieldText(ImportField::PersonId, key))
        throw CImportStop{NothingImported(m_nCurrentRow, QStringLiteral("it has no first name, last name or person ID."))};
    for (int field = 0; field < kFields; ++field) {
        const CWorkbookCell *cell = FieldCell(field);
        if (!cell)
            continue;
        const WorkbookCellType type = cell->type;
        // Stays empty as long as the cell is acceptable; a text here both marks the error and
        // completes the message.
        QString expected;
        switch (Field(field).kind) {
        case ImportFieldKind::Text:
            if (type != WorkbookCellType::Text)
                expected = QStringLiteral("a text");
            break;
        case ImportFieldKind::Date:
            if (type != WorkbookCellType::Text && type != WorkbookCellType::Date)
                expected = QStringLiteral("a date");
            break;
        case ImportFieldKind::Number: {
            // A number cell passes as it is, while a text must be a number in full: " 12 " passes,
            // "12 kg" does not. Booleans and dates are refused.
            bool whole = type == WorkbookCellType::Number;
            if (type == WorkbookCellType::Text)
                LeadingNumber(cell->text, &whole);
            if (!whole)
                expected = QStringLiteral("a number");
            break;
        }
        case ImportFieldKind::YesNo:
            // Numbers, booleans and texts all pass, since YesNoCode can read each of them.
            if (type == WorkbookCellType::Date)
                expected = QStringLiteral("yes or no");
            break;
        case ImportFieldKind::FreeText:
            break;
        }
        // The arguments go into one arg call, which replaces all the markers in a single pass, so
        // a "%1" inside the cell's text is not taken for a marker.
        if (!expected.isEmpty())
            throw CImportStop{QStringLiteral("Nothing was imported. Row %1, %2: \"%3\" is %4, not %5.")
                                  .arg(QString::number(m_nCurrentRow + 1), FieldName(field),
                                       m_rowCells[size_t(m_fieldColumns[field])].text, KindOfCell(type), expected)};
    }
}

QString CImportExcState::MergedRangeText(const CWorkbookRange &range) const
{
    return CellName(range.firstRow, range.firstColumn) + QLatin1Char(':') + CellName(range.lastRow, range.lastColumn);
}

void CImportExcState::CheckMergedCells() const
{
    // A merged block keeps its value in its first cell only: the other rows it spans would
    // be imported without it.
    if (m_dataRows.empty())
        return;
    // Taking the last element as the lowest sheet row relies on m_dataRows being in ascending
    // order.
    const int lastRow = m_dataRows.back();
    const int lastColumn = m_firstColumn + int(m_headers.size()) - 1;
    for (const CWorkbookRange &range : m_sheet.MergedRanges()) {
        // Two blocks overlap when each begins before the other ends. With the header in row 0, a
        // merge within row 0 passes, but one over rows 0 and 1 is refused because it reaches into
        // the data.
        if (range.lastRow > m_headerRow && range.firstRow <= lastRow && range.lastColumn >= m_firstColumn
            && range.firstColumn <= lastColumn)
            throw CImportStop{NothingImported(-1, QStringLiteral("The sheet has merged cells (%1): unmerge them and "
                                                                 "import again.")
                                                      .arg(MergedRangeText(range)))};
    }
}

void CImportExcState::LoadPersonTable()
{
    m_personTable.Clear();
    m_personTable.ResetNextPersonId();
    if (!m_pDb || !m_pDb->IsOpen())
        return;
    CHybridRecordset rs(m_pDb);
    if (rs.Open(QStringLiteral("Select personid, ssn_or_other_id, fname, lname from persons order by personid"))) {
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const long personId = rs.GetLong(0);
            // If two stored persons yield the same node, the later one overwrites its id, so with
            // the ascending order the highest person id receives the new entries.
            CPersonNode *node = m_personTable.FindOrAdd(rs.GetString(1), rs.GetString(2), rs.GetString(3));
            node->personId = personId;
            // Marks that the person has a row in the database; InsertPerson chooses between update
            // and insert by it.
            node->known = true;
            m_personTable.RaiseNextPersonId(personId);
        }
    }
    // Comes after the loop, once the nodes of all stored persons exist.
    m_personTable.FillNextEntryIds(*m_pDb);
}

long CImportExcState::InsertPerson(int &gender, long &entryId)
{
    using namespace ImportField;
    // FieldText leaves these empty when the sheet has no value; the insert below depends on that
    // to skip the column.
    QString idText, firstName, lastName;
    FieldText(PersonId, idText);
    FieldText(FirstName, firstName);
    FieldText(LastName, lastName);
    CPersonNode *node = m_personTable.FindOrAdd(idText, firstName, lastName);

    // Each row takes the next entry id of its person, so several rows for one person become
    // consecutive entries.
    entryId = node->nextEntryId++;
    if (entryId > kMaxIdentifier)
        throw CImportStop{NothingImported(m_nCurrentRow, QStringLiteral("the entry id would pass 65535."))};

    QString genderText;
    // Compares first letters only, ignoring case: with "M" as the male text, "male" and "m" give 1
    // and "F" gives 0. An empty male text gives 0, and without a gender cell the caller's value
    // stays.
    if (FieldText(Gender, genderText))
        gender = !m_strMale.isEmpty() && QString::compare(genderText.left(1), m_strMale.left(1), Qt::CaseInsensitive) == 0
                     ? 1
                     : 0;
    const QDate birthday = FieldDate(Birthday);

    // For a known person only the birthday is updated, and only if the row has a valid one; the
    // row's gender and race are not written.
    if (node->known) {
        if (birthday.isValid())
            m_pDb->ExecuteSQL(QStringLiteral("update persons set birthday = ? where personid = ?"),
                              {birthday, int(node->personId)});
        return node->personId;
    }

    const long personId = m_personTable.TakeNextPersonId();
    if (personId > kMaxIdentifier)
        throw CImportStop{NothingImported(m_nCurrentRow, QStringLiteral("the person id would pass 65535."))};
    QString race;
    if (FieldText(Race, race))
        NormalizeRace(race);
    else
        race = QStringLiteral(" ");

    // Texts the sheet does not give are left out, so that they stay NULL.
    QStringList columns{QStringLiteral("personid")};
    QVariantList values{int(personId)};
    // Adds the column and its value together, because the statement binds values by position.
    auto add = [&](const char *column, const QVariant &value) {
        columns.append(QLatin1String(column));
        values.append(value);
    };
    if (!idText.isEmpty())
        add("ssn_or_other_id", idText);
    if (!firstName.isEmpty())
        add("fname", firstName);
    if (!lastName.isEmpty())
        add("lname", lastName);
    if (birthday.isValid())
        add("birthday", birthday);
    add("gender", gender);
    add("race", race);
    // Builds one placeholder per column, so three columns give "?, ?, ?". Cell texts are bound and
    // never become part of the SQL.
    QString marks = QStringLiteral("?");
    for (int i = 1; i < columns.size(); ++i)
        marks += QStringLiteral(", ?");
    m_pDb->ExecuteSQL(QStringLiteral("insert into persons (%1) values (%2)").arg(columns.join(QStringLiteral(", ")), marks),
                      values);
    // Set after the insert has succeeded; further rows of this person then take the known branch
    // above.
    node->personId = personId;
    node->known = true;
    return personId;
}

void CImportExcState::InsertRecord(long personId, long entryId)
{
    using namespace ImportField;
    QDate testDate = FieldDate(TestDate);
    // An entry without a readable test date is stored under 1 January 1900.
    if (!testDate.isValid())
        testDate = QDate(1900, 1, 1);
    const double lengthFactor = m_nLengthUnit == 1 ? kInchInCm : 1.0;
    // A missing measurement is stored as exactly -1, not multiplied by the factor.
    auto measure = [&](int field, double factor) {
        double value = 0.0;
        return FieldNumber(field, value) ? value * factor : -1.0;
    };
    // Pressures are whole numbers, and a missing one is stored as 0, unlike the -1 of the
    // measurements.
    auto pressure = [&](int field) {
        double value = 0.0;
        return FieldNumber(field, value) ? ClampToInt(value) : 0;
    };
    // Values must follow the order of the column list; note that Triglycerides goes to fbt and Hdl
    // to bhc. Laboratory values are stored unconverted, with their units in unitmask.
    m_pDb->ExecuteSQL(QStringLiteral("insert into records (personid, entryid, test_date, update_date, age, height, "
                                     "weight, sbp, dbp, head_cir, fbt, bhc, fg, tchl, waist, smoker, hyper, uimask, "
                                     "unitmask) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {int(personId), int(entryId), testDate, QDate::currentDate(), double(GetAgeInDays()),
                       measure(Height, lengthFactor), measure(Weight, m_nWeightUnit == 1 ? kPoundInKg : 1.0),
                       pressure(Systolic), pressure(Diastolic), measure(HeadCircumference, lengthFactor),
                       measure(Triglycerides, 1.0), measure(Hdl, 1.0), measure(Glucose, 1.0),
                       measure(TotalCholesterol, 1.0), measure(Waist, lengthFactor), GetSmokerCode(),
                       GetHypertensionCode(), SectionMask(), GetLabUnitMask()});
}

void CImportExcState::InsertContactInfo(long personId)
{
    // An existing contact row is never changed, so of several rows for a new person the first one
    // supplies the address.
    if (HasContactInfo(*m_pDb, personId))
        return;
    static const char *const kColumns[] = {"street", "city",   "state",  "zip",    "email",  "phone",
                                           "field1", "field2", "field3", "field4", "field5", "field6",
                                           "field7", "field8", "field9", "field10"};
    QStringList columns{QStringLiteral("personid")};
    QVariantList values{int(personId)};
    // Relies on the ImportField values running from Address in the same order as kColumns: i = 6
    // must be the field stored in field1. A change to either order needs the same change in the
    // other.
    for (int i = 0; i < 16; ++i) {
        QString text;
        if (FieldText(ImportField::Address + i, text)) {
            columns.append(QLatin1String(kColumns[i]));
            values.append(text);
        }
    }
    QString marks = QStringLiteral("?");
    for (int i = 1; i < columns.size(); ++i)
        marks += QStringLiteral(", ?");
    // Runs even when the row has no contact texts, and then stores the person id alone.
    m_pDb->ExecuteSQL(
        QStringLiteral("insert into contactinfo (%1) values (%2)").arg(columns.join(QStringLiteral(", ")), marks), values);
}

ImportOutcome CImportExcState::RunImport(CHybridDatabase &db, CMessageSink &sink,
                                         const std::function<bool(int, int)> &progress)
{
    m_rowCells.clear();
    m_nImportedRows = 0;
    // Without headers there is no preview to import from, and the run ends without a message.
    if (m_headers.isEmpty())
        return ImportOutcome::NothingToImport;
    if (m_dataRows.empty()) {
        sink.MessageBox(QStringLiteral("The sheet \"%1\" holds no rows to import.").arg(m_strSheet),
                        MB_OK | MB_ICONINFORMATION);
        return ImportOutcome::NothingToImport;
    }
    ReadMapping();
    if (!db.IsOpen()) {
        sink.MessageBox(QStringLiteral("Please connect to a database."), MB_OK);
        return ImportOutcome::Failed;
    }
    m_pDb = &db;
    // No row is being worked on yet, so an error while loading the persons is reported without a
    // row number.
    m_nCurrentRow = -1;
    ImportOutcome outcome = ImportOutcome::Imported;
    QString message;
    try {
        // Needs only the sheet, so it can refuse the import before a transaction is opened.
        CheckMergedCells();
        // Lives inside the try block, so an exception destroys it uncommitted before a handler
        // runs.
        CHybridTransaction transaction(db);
        LoadPersonTable();
        const int total = int(m_dataRows.size());
        int done = 0;
        for (int row : m_dataRows) {
            m_nCurrentRow = row;
            ReadRow(row);
            CheckRow();
            // 3 stands for a gender the sheet does not give; InsertPerson overwrites it when there
            // is a gender cell.
            int gender = 3;
            long entryId = -1;
            const long personId = InsertPerson(gender, entryId);
            if (personId != -1) {
                InsertRecord(personId, entryId);
                InsertContactInfo(personId);
            }
            ++done;
            // Asked after every row, including the last, so a cancel at that point still comes
            // before the commit.
            if (progress && !progress(done, total))
                throw CImportCancel();
        }
        // An error in the commit concerns the whole run and must not be blamed on the last row.
        m_nCurrentRow = -1;
        transaction.Commit();
        // Set after the commit, so the count stays 0 for a run that fails or is cancelled.
        m_nImportedRows = done;
    } catch (const CImportStop &stop) {
        outcome = ImportOutcome::Failed;
        message = stop.message;
    } catch (const CImportCancel &) {
        outcome = ImportOutcome::Cancelled;
        message = QStringLiteral("The import was cancelled; nothing was imported.");
    } catch (const CDBException &e) {
        outcome = ImportOutcome::Failed;
        message = NothingImported(m_nCurrentRow, e.Message());
    } catch (const std::exception &e) {
        outcome = ImportOutcome::Failed;
        message = NothingImported(m_nCurrentRow, QString::fromLocal8Bit(e.what()));
    }
    // The slots point at cells of the sheet and serve only the current run, as does m_pDb.
    m_rowCells.clear();
    m_nCurrentRow = -1;
    m_pDb = nullptr;
    if (outcome != ImportOutcome::Imported) {
        // The persons the run added are gone again.
        m_personTable.Clear();
        // Shown after the transaction has ended, so the database does not wait for the user to
        // close the box.
        sink.MessageBox(message, outcome == ImportOutcome::Cancelled ? MB_OK | MB_ICONINFORMATION : MB_OK | MB_ICONERROR);
    }
    return outcome;
}
