#include "panes/ResultTablePane.h"

#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/MessageSink.h"
#include "shell/SharedRoutines.h"
#include "shell/ZovTableListCtrl.h"

#include <QPainter>
#include <cmath>

CResultTablePane::CResultTablePane(int templateId, QWidget *parent, QList<Column> columns)
    : CGenericDataDlg(templateId, parent), m_columns(std::move(columns))
{
    for (int i = 0; i < m_columns.size(); ++i)
        m_list->InsertColumn(i, m_columns[i].heading, i == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, m_columns[i].width);
    m_list->m_nColumnCount = int(m_columns.size());
}

bool CResultTablePane::Create(int templateId, QWidget *parent)
{
    return CGenericDataDlg::Create(templateId, parent);
}

void CResultTablePane::ShowTable(int table)
{
    m_table = table ? 1 : 0;
    LayoutTable();
    update();
}

void CResultTablePane::LoadPerson(CPersonItemData *person, int weightFlag, int lengthFlag)
{
    if (!person)
        return;
    m_person = person;
    m_list->DeleteAllItems();
    int row = 0;
    for (CItemData *item = person->m_next; item; item = item->m_next) {
        if (!item->IsEntry())
            continue;
        const auto &entry = static_cast<const CEntryItemData &>(*item);
        m_list->InsertItem(row, m_columns.isEmpty() ? QString() : m_columns[0].text(entry, weightFlag, lengthFlag));
        for (int c = 1; c < m_columns.size(); ++c)
            m_list->SetItemText(row, c, m_columns[c].text(entry, weightFlag, lengthFlag));
        ++row;
    }
    update();
}

int CResultTablePane::RowCount() const
{
    return m_list->GetItemCount();
}

void CResultTablePane::SaveBitmap(const QString &path)
{
    if (m_table)
        return;
    const QImage image = grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto info = DibInfoFromBitmap(image);
    if (!info || !SaveDibFile(path, *info, image)) {
        if (m_sink)
            m_sink->MessageBox(QStringLiteral("The picture could not be saved to ") + path, MB_OK | MB_ICONWARNING);
    }
}

void CResultTablePane::PrintCharts()
{
    if (m_sink)
        m_sink->MessageBox(QStringLiteral("Printing the charts of this pane is not available yet."),
                           MB_OK | MB_ICONINFORMATION);
}

void CResultTablePane::ShowPercentileLabels(int show)
{
    m_showPercentiles = show ? 1 : 0;
    update();
}

void CResultTablePane::paintEvent(QPaintEvent *)
{
    if (m_table)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(96, 96, 96));
    QString text = QStringLiteral("The charts of this pane are not available yet; choose \"List View\" for the table.");
    if (m_person)
        text = m_person->GetFirstName() + QLatin1Char(' ') + m_person->GetLastName() + QStringLiteral(": ") +
               QString::number(RowCount()) + QStringLiteral(" entries.\n") + text;
    painter.drawText(rect().adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap, text);
}

QString CResultTablePane::AgeYearsText(const CEntryItemData &entry)
{
    return entry.m_age < 0 ? QString() : QString::number(entry.m_age / 365.25, 'f', 2);
}

QString CResultTablePane::DateText(const CEntryItemData &entry)
{
    return ::DateText(entry.m_testDate);
}

QString CResultTablePane::PercentileText(double z, bool valid)
{
    if (!valid)
        return {};
    return QString::number(50.0 * std::erfc(-z / std::sqrt(2.0)), 'f', 1);
}

QString CResultTablePane::NumberText(double value, int decimals)
{
    return value <= 0 ? QString() : QString::number(value, 'f', decimals);
}

namespace {
using Column = CResultTablePane::Column;

Column DateColumn()
{
    return {QStringLiteral("Date"), [](const CEntryItemData &e, int, int) { return CResultTablePane::DateText(e); }, 90};
}
Column AgeColumn()
{
    return {QStringLiteral("Age (Years)"),
            [](const CEntryItemData &e, int, int) { return CResultTablePane::AgeYearsText(e); }, 80};
}
} // namespace

QList<Column> GrowthColumns()
{
    return {DateColumn(),
            AgeColumn(),
            {QStringLiteral("Weight"), [](const CEntryItemData &e, int w, int) { return e.GetWeightText(w); }, 70},
            {QStringLiteral("WFA"),
             [](const CEntryItemData &e, int, int) {
                 return CResultTablePane::PercentileText(e.m_results.wfaZ, e.m_results.Has(RESULT_WFA_Z));
             },
             60},
            {QStringLiteral("Height"), [](const CEntryItemData &e, int, int l) { return e.GetHeightText(l); }, 70},
            {QStringLiteral("HFA"),
             [](const CEntryItemData &e, int, int) {
                 return CResultTablePane::PercentileText(e.m_results.hfaZ, e.m_results.Has(RESULT_HFA_Z));
             },
             60},
            {QStringLiteral("BMI"),
             [](const CEntryItemData &e, int, int) {
                 return (e.m_weight > 0 && e.m_height > 0)
                            ? QString::number(e.m_weight / (e.m_height / 100.0) / (e.m_height / 100.0), 'f', 2)
                            : QString();
             },
             60},
            {QStringLiteral("BFA"),
             [](const CEntryItemData &e, int, int) {
                 return CResultTablePane::PercentileText(e.m_results.bmiZ, e.m_results.Has(RESULT_BMI_Z));
             },
             60},
            {QStringLiteral("WFH"),
             [](const CEntryItemData &e, int, int) {
                 return CResultTablePane::PercentileText(e.m_results.wfhZ, e.m_results.Has(RESULT_WFH_Z));
             },
             60}};
}

QList<Column> HeadColumns()
{
    return {DateColumn(),
            AgeColumn(),
            {QStringLiteral("Waist"), [](const CEntryItemData &e, int, int l) { return e.m_waist > 0 ? e.GetWaistText(l) : QString(); }, 70},
            {QStringLiteral("Waist percentile"),
             [](const CEntryItemData &e, int, int) {
                 return e.m_results.Has(RESULT_WAIST) ? QString::number(e.m_results.waistPercentile) : QString();
             },
             100},
            {QStringLiteral("Head Cir."),
             [](const CEntryItemData &e, int, int l) {
                 return e.m_headCircumference > 0 ? e.GetHeadCircumferenceText(l) : QString();
             },
             70},
            {QStringLiteral("HCFA"),
             [](const CEntryItemData &e, int, int) {
                 return CResultTablePane::PercentileText(e.m_results.hcZ, e.m_results.Has(RESULT_HC_Z));
             },
             60}};
}

QList<Column> ArmColumns()
{
    return {DateColumn(),
            AgeColumn(),
            {QStringLiteral("Arm Cir. (cm)"),
             [](const CEntryItemData &e, int, int) { return CResultTablePane::NumberText(e.m_armCircumference); }, 90},
            {QStringLiteral("Subscapular (mm)"),
             [](const CEntryItemData &e, int, int) { return CResultTablePane::NumberText(e.m_subscapular); }, 110},
            {QStringLiteral("Triceps (mm)"),
             [](const CEntryItemData &e, int, int) { return CResultTablePane::NumberText(e.m_triceps); }, 90}};
}

QList<Column> BloodPressureColumns()
{
    return {DateColumn(),
            AgeColumn(),
            {QStringLiteral("Height"), [](const CEntryItemData &e, int, int l) { return e.GetHeightText(l); }, 70},
            {QStringLiteral("Systolic"),
             [](const CEntryItemData &e, int, int) { return e.m_systolic > 0 ? QString::number(e.m_systolic) : QString(); }, 70},
            {QStringLiteral("SBP percentile"),
             [](const CEntryItemData &e, int, int) {
                 return e.m_results.Has(RESULT_SBP) ? QString::number(e.m_results.sbpPercentile, 'f', 1) : QString();
             },
             100},
            {QStringLiteral("Diastolic"),
             [](const CEntryItemData &e, int, int) { return e.m_diastolic > 0 ? QString::number(e.m_diastolic) : QString(); }, 70},
            {QStringLiteral("DBP percentile"),
             [](const CEntryItemData &e, int, int) {
                 return e.m_results.Has(RESULT_DBP) ? QString::number(e.m_results.dbpPercentile, 'f', 1) : QString();
             },
             100}};
}

QList<Column> MilestoneColumns()
{
    return {DateColumn(),
            {QStringLiteral("Age (Months)"),
             [](const CEntryItemData &e, int, int) {
                 return e.m_age < 0 ? QString() : QString::number(e.m_age / 30.4375, 'f', 1);
             },
             90},
            {QStringLiteral("Status"), [](const CEntryItemData &e, int, int) { return e.GetStatusText(); }, 200}};
}
