#pragma once
// The data and work of the "Convert database" dialog: brings another database file into the
// open records database. A file of the previous layout (tables datatable, person and
// contactinfo) is converted into persons, records and contactinfo rows; a file of the current
// layout is copied table by table. Person ids from the file are shifted past the open
// database's, so its persons are added beside the existing ones; entry ids count per person.
//
// Everything the file gives is read and checked before the first write, and the writes run in
// one transaction: a conversion that fails for any reason tells the user why and leaves the
// open database as it was.

#include "exchange/ConverterSource.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CHybridDatabase;
class CMessageSink;

// Reads the value list of the previous layout ("v1&v2&...&"): up to six numbers, each ended
// by "&". Stops after six, where no "&" follows, or at an empty item. Returns the values read.
std::vector<double> ParseValueList(const QString &text);

class CConverterDlgState
{
public:
    enum Mode { PreviousLayout = 0, CurrentLayout = 1 };

    // Flag word bits of a previous-layout entry.
    enum : std::uint32_t {
        FlagHypertensionYes = 0x8000,
        FlagHypertensionNo = 0x10000,
        FlagHypertensionUnknown = 0x20000,
        FlagSmokerYes = 0x40000,
        FlagSmokerNo = 0x80000,
        FlagSmokerUnknown = 0x100000,
        FlagAgeInYears = 0x200000,   // bits 24-31 hold the age in years
        FlagAgeInValueList = 0x400000 // the fifth value of the value list is the age in days
    };

    // Identifiers the records tables take.
    static constexpr qint64 kMaxId = 65535;

    // The answers of a previous-layout person row (codes 3 = unknown).
    struct PersonValues
    {
        QDate birthday;
        int gender = 3;
        double age = 0.0;
        int smoker = 3;
        int hypertension = 3;
    };

    CConverterDlgState(CHybridDatabase &database, CMessageSink &sink);
    ~CConverterDlgState();
    CConverterDlgState(const CConverterDlgState &) = delete;
    CConverterDlgState &operator=(const CConverterDlgState &) = delete;

    QString m_strSourcePath;
    int m_nMode = PreviousLayout;
    // Told the rows done and the rows of the running step, after every row.
    std::function<void(int done, int total)> m_progress;
    // Told true when a conversion starts and false when it ends, however it ends.
    std::function<void(bool shown)> m_progressShown;

    // "Convert": opens the file at the source path, finds its layout and converts it. True
    // after a completed conversion; false when it stopped (the user has been told why).
    bool Convert();

    // Opens the source path; false (told) when it does not open. A source opened earlier is
    // released first.
    bool OpenSource();
    // Takes an opened source (tests hand theirs in).
    void SetSource(std::unique_ptr<CConverterSource> source);
    CConverterSource *Source() const { return m_source.get(); }
    void ReleaseSource();

    // Previous layout when datatable has a column zhcage, current layout when there is no
    // datatable and records has a column head_cir; sets the mode. False for anything else.
    bool DetectSourceLayout();

    // Converts the open source by the mode: reads and checks it, then writes it in one
    // transaction. False (told) when nothing was written.
    bool ConvertDatabase();

    // Row helpers of the previous layout (positions of datatable).
    static std::uint32_t FlagWord(const QVariantList &row);
    // Person row values of the previous layout: codes from its positions and the entry's flag word.
    static PersonValues ReadPersonRow(const QVariantList &personRow, std::uint32_t flags);
    static long GetRowAgeDays(const QVariantList &row, std::uint32_t flags, const QDate &birthday);
    static int GetRowUnitMask(const QVariantList &row);

private:
    bool Fail(const QString &message);
    bool ReadSourceTable(const QString &name, CConverterTable &table);
    bool RequireColumns(const CConverterTable &table, const QStringList &columns);
    bool RequirePositions(const CConverterTable &table, int count);
    bool CheckIdRange(qint64 lowest, qint64 highest, qint64 shift);
    void Progress(int done, int total);

    bool ConvertPreviousLayout(long shift);
    bool CopyCurrentLayout(long shift);

    void ConvertPersonRow(long newId, const QVariantList *personRow, const PersonValues &values);
    void ConvertContactRow(long newId, const QVariantList *contactRow);
    void ConvertRecordRow(const QVariantList &row, long personId, long entryId, const PersonValues &person);

    void CopyPersons(const CConverterTable &table, long shift);
    void CopyRecords(const CConverterTable &table, long shift);
    void CopyContactInfo(const CConverterTable &table, long shift);
    void CopyMotorMilestones(const CConverterTable &table, long shift);
    void CopyChartData(const CConverterTable &table, long shift);

    CHybridDatabase &m_database;
    CMessageSink &m_sink;
    std::unique_ptr<CConverterSource> m_source;
};
