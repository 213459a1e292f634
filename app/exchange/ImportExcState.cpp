/*
 * Turns a workbook into a sheet list, a text preview and a proposed assignment of columns to
 * import fields. ListSheets selects a sheet, then ShowPreview reads it, passes each column header
 * to AutoMapColumn and collects the data rows. The assignment is held twice: m_fieldColumns has
 * zero-based columns with -1 for none, m_fieldTexts the one-based numbers as text. ShowMapping and
 * ReadMapping copy one way each, so a change on one side must be copied before the other is used.
 */
#include "exchange/ImportExcState.h"

#include "shell/MessageSink.h"

#include <algorithm>

namespace {
using K = ImportFieldKind;
// Indexed by ImportField, so the rows must keep the enum's order. The control ids do not follow it
// (Field4, Field5 and Field6 have 1121, 1120 and 1119) and cannot be computed from the index.
const CImportFieldInfo kFieldTable[CImportExcState::kFields] = {
    {"fname", "First name:", 1045, K::Text},
    {"lname", "Last name:", 1047, K::Text},
    {"gender", "Gender:", 1048, K::Text},
    {"race", "Race:", 1050, K::Text},
    {"szbd", "Birthday:", 1006, K::Date},
    {"sztd", "Test Date:", 1052, K::Date},
    {"szwt", "Weight:", 1053, K::Number},
    {"szht", "Height:", 1054, K::Number},
    {"sbp", "Systolic BP:", 1056, K::Number},
    {"dbp", "Diastolic BP:", 1057, K::Number},
    {"szhc", "Head circum.:", 1013, K::Number},
    {"szfg", "Fasting glucose:", 1068, K::Number},
    {"tchl", "Total cholesterol:", 1079, K::Number},
    {"bhc", "HDL cholesterol:", 1033, K::Number},
    {"fbt", "Fasting triglycerides:", 1031, K::Number},
    {"pid", "Person ID:", 1015, K::FreeText},
    {"age", "Age:", 1049, K::Number},
    {"waist", "Waist:", 1003, K::Number},
    {"addr", "Address:", 1112, K::FreeText},
    {"city", "City:", 1113, K::FreeText},
    {"stat", "State:", 1114, K::FreeText},
    {"zip", "Zip:", 1115, K::FreeText},
    {"email", "E-mail:", 1138, K::FreeText},
    {"phone", "Phone:", 1137, K::FreeText},
    {"szf1", "Field1:", 1116, K::FreeText},
    {"szf2", "Field2:", 1117, K::FreeText},
    {"szf3", "Field3:", 1118, K::FreeText},
    {"szf4", "Field4:", 1121, K::FreeText},
    {"szf5", "Field5:", 1120, K::FreeText},
    {"szf6", "Field6:", 1119, K::FreeText},
    {"szf7", "Field7:", 1122, K::FreeText},
    {"szf8", "Field8:", 1123, K::FreeText},
    {"szf9", "Field9:", 1145, K::FreeText},
    {"szf10", "Field10:", 1146, K::FreeText},
    {"smoke", "*Smoker:", 1147, K::YesNo},
    {"htr", "*Hypertension Treated:", 1148, K::YesNo},
};

// Finds a substring, case included, so the header must be lower-cased first; "id" is also found in
// "width".
bool ContainsWord(const QString &header, const char *word)
{
    return header.contains(QLatin1String(word));
}

// Shows the reason for a failure itself, so callers just return; `book` is null then.
bool Open(const QString &path, std::unique_ptr<CWorkbook> &book, CMessageSink &sink)
{
    QString error;
    book = CWorkbook::Open(path, error);
    if (!book)
        sink.MessageBox(error, MB_OK | MB_ICONERROR);
    return bool(book);
}
} // namespace

const CImportFieldInfo &CImportExcState::Field(int index)
{
    return kFieldTable[index];
}

QList<CImportComboItem> CImportExcState::AgeUnitItems()
{
    return {{QStringLiteral("Day(s)"), 1}, {QStringLiteral("Month(s)"), 2}, {QStringLiteral("Year(s)"), 3}};
}

QList<CImportComboItem> CImportExcState::LabUnitItems(int list)
{
    // Indexed by LabList; each list has a bit of its own, so the choices can be combined in one
    // mask.
    static const int kBits[] = {8, 2, 4, 1};
    return {{QStringLiteral("mg/dL"), 0}, {QStringLiteral("mmol/L"), kBits[list]}};
}

CImportExcState::CImportExcState()
{
    // Zero is a valid column, so an unassigned field needs -1.
    m_fieldColumns.fill(-1);
}

bool CImportExcState::ListSheets(CMessageSink &sink)
{
    m_sheetNames.clear();
    m_strSheet.clear();
    if (m_strPath.isEmpty())
        return false;
    std::unique_ptr<CWorkbook> book;
    if (!Open(m_strPath, book, sink))
        return false;
    for (const QString &name : book->SheetNames())
        if (!name.isEmpty())
            m_sheetNames.append(name);
    // The sheet list is a sorted list.
    std::stable_sort(m_sheetNames.begin(), m_sheetNames.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    if (m_sheetNames.isEmpty()) {
        sink.MessageBox(QStringLiteral("The workbook holds no worksheet."), MB_OK | MB_ICONERROR);
        return false;
    }
    // This is the first name in sorted order, which need not be the workbook's first sheet.
    m_strSheet = m_sheetNames.first();
    return true;
}

void CImportExcState::ClearPreview()
{
    m_previewHeaders.clear();
    m_previewRows.clear();
    m_headers.clear();
    m_dataRows.clear();
    m_sheet.Clear();
    m_headerRow = 0;
    m_firstColumn = 0;
    // The field texts keep their old numbers here; ReadMapping would bring the discarded columns
    // back if it ran before ShowMapping.
    m_fieldColumns.fill(-1);
}

bool CImportExcState::ShowPreview(CMessageSink &sink)
{
    // Tested before ClearPreview, so a call without a path or sheet leaves the present preview and
    // mapping as they are.
    if (m_sheetNames.isEmpty() || m_strPath.isEmpty() || m_strSheet.isEmpty())
        return false;
    ClearPreview();
    std::unique_ptr<CWorkbook> book;
    if (!Open(m_strPath, book, sink))
        return false;
    QString error;
    if (!book->ReadSheet(m_strSheet, m_sheet, error)) {
        m_sheet.Clear();
        sink.MessageBox(error, MB_OK | MB_ICONERROR);
        ShowMapping();
        return false;
    }
    book.reset();

    // The table is the sheet's used range: its first row names the columns.
    m_headerRow = m_sheet.FirstRow();
    m_firstColumn = m_sheet.FirstColumn();
    // ColumnCount counts from the sheet's edge: with a first column of 2 and a count of 10, the
    // table has 8 columns. Mapped columns are relative to m_firstColumn, so it must be added back
    // to address a cell.
    const int columns = std::min(m_sheet.ColumnCount() - m_firstColumn, int(kMaxColumns));
    for (int i = 0; i < columns; ++i) {
        QString name = FormatCell(m_sheet.Cell(m_headerRow, m_firstColumn + i)).trimmed();
        if (name.isEmpty())
            name = QStringLiteral("F%1").arg(i + 1);
        m_headers.append(name);
        // Both texts go into one arg call because chained calls would also replace a "%2"
        // occurring in the header itself.
        m_previewHeaders.append(QStringLiteral("%1 (%2)").arg(name, QString::number(i + 1)));
        AutoMapColumn(i, name);
    }
    // Rows without any value are no data (a sheet's blank lines).
    const int lastColumn = m_firstColumn + columns - 1;
    for (int row = m_headerRow + 1; row < m_sheet.RowCount(); ++row)
        if (columns > 0 && m_sheet.RowHasValues(row, m_firstColumn, lastColumn))
            m_dataRows.push_back(row);
    // The limit applies to the preview texts only; m_dataRows keeps the sheet row of every line
    // with values.
    for (size_t i = 0; i < m_dataRows.size() && i < size_t(kMaxPreviewRows); ++i) {
        QStringList texts;
        texts.reserve(columns);
        for (int c = 0; c < columns; ++c)
            texts.append(FormatCell(m_sheet.Cell(m_dataRows[i], m_firstColumn + c)));
        m_previewRows.append(texts);
    }
    ShowMapping();
    return true;
}

void CImportExcState::AssignFirstFreeField(int column)
{
    for (int field = 0; field < kAutoMappedFields; ++field) {
        if (m_fieldColumns[field] == -1) {
            m_fieldColumns[field] = column;
            return;
        }
    }
}

// A recognised header takes its field even when occupied, and the displaced column moves to the
// first free field. With headers "Age", "First Name", "Last Name", column 0 first gets FirstName,
// is pushed to LastName by column 1 and then to Gender by column 2, since "age" is not among the
// words tested.
void CImportExcState::AutoMapColumn(int column, const QString &headerText)
{
    const QString header = headerText.toLower();
    auto take = [&](int field) {
        const int previous = m_fieldColumns[field];
        m_fieldColumns[field] = column;
        if (previous >= 0 && previous != column)
            AssignFirstFreeField(previous);
    };
    const bool hasId = ContainsWord(header, "id");
    if (hasId)
        take(ImportField::PersonId);
    using namespace ImportField;
    int field = -1;
    if (ContainsWord(header, "name"))
        field = header.contains(QLatin1Char('l')) ? LastName : FirstName;
    else if (ContainsWord(header, "gender"))
        field = Gender;
    else if (ContainsWord(header, "race"))
        field = Race;
    else if (ContainsWord(header, "date"))
        field = ContainsWord(header, "birth") ? Birthday : TestDate;
    else if (ContainsWord(header, "weight"))
        field = Weight;
    else if (ContainsWord(header, "height"))
        field = Height;
    else if (ContainsWord(header, "systolic"))
        field = Systolic;
    else if (ContainsWord(header, "diastolic"))
        field = Diastolic;
    // A column that took PersonId and matches no other word stops here, so that it does not occupy
    // a second field.
    if (field >= 0)
        take(field);
    else if (!hasId)
        AssignFirstFreeField(column);
}

void CImportExcState::ReadMapping()
{
    for (int field = 0; field < kFields; ++field) {
        const QString &text = m_fieldTexts[field];
        // "3" becomes column 2, while zero and negative numbers mean no column.
        const int number = text.isEmpty() ? 0 : LeadingInteger(text);
        m_fieldColumns[field] = number > 0 ? number - 1 : -1;
    }
}

void CImportExcState::ShowMapping()
{
    for (int field = 0; field < kFields; ++field)
        m_fieldTexts[field] = m_fieldColumns[field] < 0 ? QString() : QString::number(m_fieldColumns[field] + 1);
}

// With mmol/L chosen for glucose (8) and HDL (4) and mg/dL (0) for the other two, the mask is 12.
int CImportExcState::GetLabUnitMask() const
{
    int mask = 0;
    for (int bits : m_labUnits)
        mask |= bits;
    return mask;
}
