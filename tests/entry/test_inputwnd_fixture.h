#pragma once
// The entry pane's tests: a records database made from the shipped schema in a temporary
// folder, a calculator that answers fixed scores and checks that every query runs under
// the CDC standard, a receiver of program messages, and a dump of every table.

#include "entry/InputWndCommon.h"
#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "records/RecordsSchema.h"
#include "shell/ProgramMessages.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// Program messages need an application object to be delivered.
inline void EnsureCoreApplication()
{
    static int argc = 1;
    static char name[] = "test_inputwnd";
    static char *argv[] = {name, nullptr};
    static std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);
}

class CInputTestDatabase
{
public:
    CInputTestDatabase()
    {
        m_path = m_folder.filePath(QStringLiteral("records.db"));
        // The schema is run once per test program; each fixture copies the empty file.
        static QTemporaryDir templateFolder;
        static const QString templatePath = templateFolder.filePath(QStringLiteral("empty.db"));
        static QString templateError;
        static const bool templateMade =
            CreateDatabaseFile(templatePath, SchemaScriptPath(QStringLiteral(NG_TEST_PROGRAM_DIR)), &templateError);
        m_error = templateError;
        m_created = templateMade && QFile::copy(templatePath, m_path) &&
                    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_db.m_bUseDao = 1;
        m_open = m_created && m_db.Open(m_path);
        if (m_open) // speed only: these files need not survive a power cut
            QSqlQuery(m_db.Connection()).exec(QStringLiteral("PRAGMA synchronous = OFF"));
    }
    bool IsReady() const { return m_open; }
    QString Error() const { return m_error + m_db.LastError(); }
    CHybridDatabase &Db() { return m_db; }

    // Every row of every table the save writes, as text, in a stable order.
    QStringList Dump()
    {
        QStringList rows;
        for (const char *table : {"persons", "records", "motor_milestones", "chart_data"}) {
            QSqlQuery q(m_db.Connection());
            q.exec(QStringLiteral("select * from %1").arg(QString::fromLatin1(table)));
            QStringList tableRows;
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i)
                    cells << q.value(i).toString();
                tableRows << QString::fromLatin1(table) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
            }
            tableRows.sort();
            rows << tableRows;
        }
        return rows;
    }

    int Count(const QString &sql)
    {
        CHybridRecordset rs(&m_db);
        rs.Open(sql);
        return rs.IsEOF() ? -1 : int(rs.GetLong(0));
    }

private:
    QTemporaryDir m_folder;
    QString m_path;
    QString m_error;
    CHybridDatabase m_db;
    bool m_created = false;
    bool m_open = false;
};

// Fixed answers; every score query must arrive with the chart type set to CDC (1).
class CFakeInputCalculator : public CInputCalculator
{
public:
    unsigned long GetChartType() const override { return m_type; }
    void SetChartType(unsigned long type) override { m_type = type; }

    int Score(double &z, double value, double zValue)
    {
        Check();
        if (value <= 0 || !m_answer)
            return 0;
        z = zValue;
        return 1;
    }
    int GetWeightZcodeForAge(double &z, double weight, double, int) override { return Score(z, weight, 0.1); }
    int GetHeightZcodeForAge(double &z, double height, double, int) override { return Score(z, height, 0.2); }
    int GetHCZcodeForAge(double &z, double hc, double, int) override { return Score(z, hc, 0.8); }
    int GetBMIZcodeForAge(double &z, double bmi, double, int) override
    {
        ++m_bmiQueries;
        return Score(z, bmi, 0.4);
    }
    int GetWeightZcodeForHeight(double &z, double weight, double, double, int) override { return Score(z, weight, 1.6); }
    double GetWaistPercentile(double, double, int ethnic, int) override
    {
        Check();
        m_lastEthnic = ethnic;
        return m_waistPercentile;
    }
    double GetSBPPercentile(bool who, double, double, double, int) override
    {
        Check();
        m_lastBPFromWHO = who;
        ++m_bpQueries;
        return 70;
    }
    double GetDBPPercentile(bool who, double, double, double, int) override
    {
        Check();
        m_lastBPFromWHO = who;
        ++m_bpQueries;
        return 60;
    }
    void EvaluateNutritionStatus(CEntryItemData *, int gender, int standard) override
    {
        ++m_nutritionCalls;
        m_nutritionGender = gender;
        m_nutritionStandard = standard;
    }

    void Check()
    {
        if (m_type != 1)
            ++m_queriesOutsideCDC;
    }

    unsigned long m_type = 2; // WHO selected, as a user might have it
    bool m_answer = true;
    double m_waistPercentile = 50;
    int m_queriesOutsideCDC = 0;
    int m_bmiQueries = 0;
    int m_bpQueries = 0;
    bool m_lastBPFromWHO = false;
    int m_lastEthnic = 0;
    int m_nutritionCalls = 0;
    int m_nutritionGender = -1;
    int m_nutritionStandard = -1;
};

// Records the program messages sent to the main view.
class CMessageRecorder : public QObject
{
public:
    struct Message
    {
        int message;
        WPARAM wParam;
        LPARAM lParam;
    };
    bool event(QEvent *event) override
    {
        if (const int message = CProgramMessageEvent::MessageOf(event)) {
            auto *e = static_cast<CProgramMessageEvent *>(event);
            m_messages.push_back({message, e->WParam(), e->LParam()});
            return true;
        }
        return QObject::event(event);
    }
    int CountOf(int message) const
    {
        int n = 0;
        for (const Message &m : m_messages)
            n += m.message == message ? 1 : 0;
        return n;
    }
    std::vector<Message> m_messages;
};
