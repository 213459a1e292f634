// Test helpers of the standard-chart tab: a chart that records what the tab hands it, a chart
// source that makes such charts (or none, for ids it is told the library lacks), and a person
// with entries in age order.
#pragma once

#include "GrowthChartObj.h"
#include "panes/GraphChartSource.h"
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <list>
#include <memory>
#include <set>
#include <vector>

// The value setters the tab calls, by name, with index and value.
struct CRecordedValue
{
    QString setter;
    long index;
    float value;
    bool operator==(const CRecordedValue &) const = default;
};

class CRecordingGraphChart : public CGrowthChartObj
{
public:
    void DrawGrowthChart(CQWDraw &, const CQWRect &r) override { drawnIn = r, ++draws; }
    void LoadStandarCurveData() override { ++curveLoads; }
    void RemoveAllCommData() override
    {
        CGrowthChartObj::RemoveAllCommData();
        values.clear();
        ++removals;
    }
    void SetHeadCir(long n, float v) override { Record("HeadCir", n, v); }
    void SetHeigt(long n, float v) override { Record("Height", n, v); }
    void SetWeight(long n, float v) override { Record("Weight", n, v); }
    void SetArmCir(long n, float v) override { Record("ArmCir", n, v); }
    void SetSubscapularSkinfold(long n, float v) override { Record("Subscapular", n, v); }
    void SetTricepsSkinfold(long n, float v) override { Record("Triceps", n, v); }
    void SetMatorMilestone(long n, float v) override { Record("Milestone", n, v); }
    void SetSystolicBP(long n, float v) override { Record("Systolic", n, v); }
    void SetDiastolicBP(long n, float v) override { Record("Diastolic", n, v); }

    // The setters called, in order, without repeats.
    std::vector<QString> Setters() const
    {
        std::vector<QString> names;
        for (const CRecordedValue &v : values)
            if (std::find(names.begin(), names.end(), v.setter) == names.end())
                names.push_back(v.setter);
        return names;
    }

    long id = 0;
    int draws = 0;
    int curveLoads = 0;
    int removals = 0;
    CQWRect drawnIn;
    std::vector<CRecordedValue> values;

private:
    void Record(const char *setter, long n, float v) { values.push_back({QString::fromLatin1(setter), n, v}); }
};

class CFakeChartSource : public CGraphChartSource
{
public:
    std::unique_ptr<CGrowthChartObj> CreateChart(long id) const override
    {
        asked.push_back(id);
        if (missing.count(id))
            return nullptr;
        auto chart = std::make_unique<CRecordingGraphChart>();
        chart->id = id;
        return chart;
    }
    mutable std::vector<long> asked;
    std::set<long> missing;
};

inline CRecordingGraphChart *Recording(CGrowthChartObj *chart)
{
    return dynamic_cast<CRecordingGraphChart *>(chart);
}

// A person of the gender with entries linked in age order (the items are owned here).
class CGraphPerson
{
public:
    explicit CGraphPerson(int gender = 1)
    {
        person.m_id = 42;
        person.m_gender = gender;
        person.m_firstName = gender == 1 ? QStringLiteral("Sam") : QStringLiteral("Anna");
        person.m_lastName = QStringLiteral("Rivera");
        person.m_birthday = QDate(2015, 1, 10);
        person.m_fatherHeight = 180.5;
        person.m_motherHeight = 165.25;
        person.m_gestationalAge = 38.7;
    }
    CGraphPerson(const CGraphPerson &) = delete;

    // Adds an entry at the age in days with the test date (days after the birthday when
    // `dated`), weight, height and head circumference; returns it for further values.
    CEntryItemData &Add(double ageDays, double kg, double cm, double head = 0, bool dated = true)
    {
        CEntryItemData &e = entries.emplace_back();
        e.m_id = person.m_id;
        e.m_gender = person.m_gender;
        e.m_age = ageDays;
        if (dated)
            e.m_testDate = person.m_birthday.addDays(qint64(ageDays));
        e.m_weight = kg;
        e.m_height = cm;
        e.m_headCircumference = head;
        AddEntrySortedByAge(&person, &e);
        person.m_currentEntry = &e;
        return e;
    }

    // A child seen from birth to four years.
    CGraphPerson &WithInfantVisits()
    {
        Add(0, 3.4, 50, 34.5);
        Add(183, 7.9, 67, 43.5);
        Add(365, 9.8, 75.5, 46);
        Add(730, 12.3, 87.5, 48.5);
        Add(1461, 16.2, 102, 50);
        return *this;
    }

    CPersonItemData person;
    std::list<CEntryItemData> entries;
};
