#pragma once
// A result pane that lists one row per entry of the person in its table. Until the pane's
// chart tiles exist, "Chart View" shows a notice in their place.

#include "panes/GenericDataDlg.h"

#include <QStringList>
#include <functional>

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

    CResultTablePane(int templateId, QWidget *parent, QList<Column> columns);

    bool Create(int templateId, QWidget *parent) override;
    void ShowTable(int table) override;
    void LoadPerson(CPersonItemData *person, int weightFlag, int lengthFlag) override;
    void SaveBitmap(const QString &path) override;
    void PrintCharts() override;
    void ShowPercentileLabels(int show) override;

    int RowCount() const;
    CPersonItemData *Person() const { return m_person; }

    // Shared column texts.
    static QString AgeYearsText(const CEntryItemData &entry);
    static QString DateText(const CEntryItemData &entry);
    // The percentile of a z-score (normal distribution), "%.1f"; empty when `valid` is false.
    static QString PercentileText(double z, bool valid);
    static QString NumberText(double value, int decimals = 2);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Column> m_columns;
    CPersonItemData *m_person = nullptr;
};

// The column sets of the panes.
QList<CResultTablePane::Column> GrowthColumns();
QList<CResultTablePane::Column> HeadColumns();
QList<CResultTablePane::Column> ArmColumns();
QList<CResultTablePane::Column> BloodPressureColumns();
QList<CResultTablePane::Column> MilestoneColumns();
