#pragma once
// A result pane that lists one row per entry of the person in its table and holds the chart
// kinds its plan chooses by the current entry's age. While none of its charts is drawn yet,
// "Chart View" shows a notice under the rule.

#include "panes/GenericDataDlg.h"

#include <QStringList>
#include <functional>
#include <vector>

class CEntryItemData;

class CResultTablePane : public CGenericDataDlg
{
    Q_OBJECT
public:
    // One column: its heading and the text of an entry in the chosen units.
    struct Column
    {
        QString heading;
        std::function<QString(const CEntryItemData &, int weightFlag, int lengthFlag)> text;
        int width = 80;
    };

    // The chart kinds for the current entry's age in whole days (none: a pane without charts).
    using ChartPlan = std::function<std::vector<int>(int ageDays)>;

    CResultTablePane(int templateId, QWidget *parent, QList<Column> columns, ChartPlan plan = {});

    void LoadPerson(CPersonItemData *person, int weightFlag, int lengthFlag) override;

    int RowCount() const;
    // True when a chart in use holds an object that draws.
    bool HasDrawnCharts() const;
    CPersonItemData *Person() const { return m_person; }

    // Shared column texts.
    static QString AgeYearsText(const CEntryItemData &entry);
    static QString DateText(const CEntryItemData &entry);
    // The percentile of a z-score (normal distribution), "%.1f"; empty when `valid` is false.
    static QString PercentileText(double z, bool valid);
    static QString NumberText(double value, int decimals = 2);

protected:
    void ChooseCharts(CPersonItemData &person, CEntryItemData &current) override;
    void AddEntry(const CEntryItemData &entry, int weightFlag, int lengthFlag) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Column> m_columns;
    ChartPlan m_plan;
    CPersonItemData *m_person = nullptr;
};

// The chart plans of the panes.
std::vector<int> CDCGrowthCharts(int ageDays);
std::vector<int> CDCHeadCharts(int ageDays);

// The column sets of the panes.
QList<CResultTablePane::Column> GrowthColumns();
QList<CResultTablePane::Column> HeadColumns();
QList<CResultTablePane::Column> ArmColumns();
QList<CResultTablePane::Column> BloodPressureColumns();
QList<CResultTablePane::Column> MilestoneColumns();
