#include "panes/PlotWndFrm.h"

#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "shell/MessageSink.h"
#include "shell/SettingsStore.h"
#include "shell/SharedRoutines.h"
#include "shell/ZovTableListCtrl.h"

#include <QLabel>

CPlotWndFrm::CPlotWndFrm(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_person = new QLabel(this);
    m_records = new CZovTableListCtrl(this);
    const QStringList headings{QStringLiteral("Date"), QStringLiteral("Age (Years)"), QStringLiteral("Weight (kg)"),
                               QStringLiteral("Height (cm)"), QStringLiteral("Head Cir. (cm)")};
    for (int i = 0; i < headings.size(); ++i)
        m_records->InsertColumn(i, headings[i], i ? LVCFMT_RIGHT : LVCFMT_LEFT, 100);
    m_records->m_nColumnCount = int(headings.size());
    hide();
}

CPlotWndFrm::~CPlotWndFrm()
{
    if (m_created)
        SaveSettings();
}

bool CPlotWndFrm::Create(QWidget *parent)
{
    setParent(parent);
    hide();
    ReadSettingDword(QLatin1String(SettingName::PLOTGMF), m_genderBoxes);
    m_xVariable = kDefaultPLOTGBX;
    ReadSettingDword(QLatin1String(SettingName::PLOTGBX), m_xVariable);
    ReadSettingDword(QLatin1String(SettingName::PLOTGBY), m_ySeries);
    m_created = true;
    return true;
}

void CPlotWndFrm::SaveSettings()
{
    WriteSettingDword(QLatin1String(SettingName::PLOTGMF), m_genderBoxes);
    WriteSettingDword(QLatin1String(SettingName::PLOTGBX), m_xVariable);
    WriteSettingDword(QLatin1String(SettingName::PLOTGBY), m_ySeries);
}

void CPlotWndFrm::LoadPerson(CPersonItemData *person)
{
    m_records->DeleteAllItems();
    if (!person) {
        m_person->clear();
        return;
    }
    m_person->setText(person->GetFirstName() + QLatin1Char(' ') + person->GetLastName() + QStringLiteral("   Birthday: ") +
                      DateText(person->m_birthday) + QStringLiteral("   Sex: ") +
                      QLatin1String(person->m_gender == 1 ? "Male" : "Female") +
                      QStringLiteral("   (the trend plot is not available yet)"));
    int row = 0;
    for (CItemData *item = person->m_next; item; item = item->m_next) {
        if (!item->IsEntry())
            continue;
        const auto &e = static_cast<const CEntryItemData &>(*item);
        m_records->InsertItem(row, DateText(e.m_testDate));
        m_records->SetItemText(row, 1, e.m_age < 0 ? QString() : QString::number(e.m_age / 365.25, 'f', 2));
        m_records->SetItemText(row, 2, e.GetWeightText(0));
        m_records->SetItemText(row, 3, e.GetHeightText(0));
        m_records->SetItemText(row, 4, e.m_headCircumference > 0 ? e.GetHeadCircumferenceText(0) : QString());
        ++row;
    }
}

int CPlotWndFrm::RecordCount() const
{
    return m_records->GetItemCount();
}

QString CPlotWndFrm::PersonText() const
{
    return m_person->text();
}

void CPlotWndFrm::SaveBitmap(const QString &path)
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    render(&image);
    auto info = DibInfoFromBitmap(image);
    if ((!info || !SaveDibFile(path, *info, image)) && m_sink)
        m_sink->MessageBox(QStringLiteral("The picture could not be saved to ") + path, MB_OK | MB_ICONWARNING);
}

void CPlotWndFrm::PrintPlot()
{
    if (m_sink)
        m_sink->MessageBox(QStringLiteral("Printing the plot is not available yet."), MB_OK | MB_ICONINFORMATION);
}

void CPlotWndFrm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_person->setGeometry(6, 4, qMax(0, width() - 12), 22);
    m_records->setGeometry(0, 30, width(), qMax(0, height() - 30));
}
