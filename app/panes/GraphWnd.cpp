#include "panes/GraphWnd.h"

#include "records/PersonItemData.h"
#include "shell/MessageSink.h"
#include "shell/SharedRoutines.h"

#include <QComboBox>
#include <QLabel>

CGraphWnd::CGraphWnd(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_standardList = new QComboBox(this);
    m_chartList = new QComboBox(this);
    m_chart = new QLabel(this);
    m_chart->setAlignment(Qt::AlignCenter);
    m_chart->setWordWrap(true);
    m_chart->setFrameShape(QFrame::Box);
    const QStringList standards{QStringLiteral("CDC Standard"), QStringLiteral("WHO Standard"),
                                QStringLiteral("WHO Standard(CANADA)"), QStringLiteral("Charts for Down Syndrome"),
                                QStringLiteral("Charts for Achondroplasia")};
    for (int i = 0; i < standards.size(); ++i)
        m_standardList->addItem(standards[i], i + 1);
    connect(m_standardList, &QComboBox::activated, this, &CGraphWnd::OnStandardSelected);
    connect(m_chartList, &QComboBox::currentIndexChanged, this, [this] { UpdateChartText(); });
    hide();
}

CGraphWnd::~CGraphWnd() = default;

bool CGraphWnd::Create(QWidget *parent)
{
    setParent(parent);
    hide();
    SetStandard(1);
    return true;
}

QStringList CGraphWnd::ChartNames(int standard)
{
    switch (standard) {
    case 1:
        return {QStringLiteral("Birth to 36 months: Length-for-age and Weight-for-age"),
                QStringLiteral("Birth to 36 months: Head circumference-for-age and Weight-for-length"),
                QStringLiteral("2 to 20 years: Stature-for-age and Weight-for-age"),
                QStringLiteral("2 to 20 years: BMI-for-age"),
                QStringLiteral("2 to 5 years: Weight-for-stature")};
    case 2:
        return {QStringLiteral("Weight-for-age"), QStringLiteral("Length/height-for-age"),
                QStringLiteral("BMI-for-age"), QStringLiteral("Head circumference-for-age"),
                QStringLiteral("Weight-for-length/height"), QStringLiteral("Arm circumference-for-age"),
                QStringLiteral("Skinfolds-for-age"), QStringLiteral("Motor milestones"),
                QStringLiteral("Blood pressure")};
    case 3:
        return {QStringLiteral("2 to 19 years: BMI-for-age"), QStringLiteral("Birth to 24 months: Length and Weight-for-age"),
                QStringLiteral("Birth to 24 months: Head circumference and Weight-for-length"),
                QStringLiteral("2 to 19 years: Height and Weight-for-age")};
    case 4:
        return {QStringLiteral("Birth to 36 months: Stature and Weight-for-age"),
                QStringLiteral("2 to 18 years: Stature and Weight-for-age"),
                QStringLiteral("Birth to 36 months: Head circumference-for-age")};
    case 5:
        return {QStringLiteral("Height-for-age, birth to 18 years"),
                QStringLiteral("Head circumference-for-age, birth to 18 years"),
                QStringLiteral("BMI-for-age, birth to 16 years"), QStringLiteral("Weight-for-age, birth to 16 years")};
    default:
        return {};
    }
}

void CGraphWnd::SetUnits(int lengthFlag, int weightFlag)
{
    m_lengthUnit = lengthFlag;
    m_weightUnit = weightFlag;
    UpdateChartText();
}

void CGraphWnd::SetStandard(int standard)
{
    if (standard == m_standard)
        return;
    m_standard = standard;
    const int index = m_standardList->findData(standard);
    if (index >= 0)
        m_standardList->setCurrentIndex(index);
    FillChartList();
}

void CGraphWnd::SetPerson(CPersonItemData *person)
{
    m_person = person;
    UpdateChartText();
}

void CGraphWnd::PrintChart()
{
    if (m_sink)
        m_sink->MessageBox(QStringLiteral("Printing the standard growth chart is not available yet."),
                           MB_OK | MB_ICONINFORMATION);
}

void CGraphWnd::SaveBitmap(const QString &path)
{
    const QImage image = grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto info = DibInfoFromBitmap(image);
    if ((!info || !SaveDibFile(path, *info, image)) && m_sink)
        m_sink->MessageBox(QStringLiteral("The picture could not be saved to ") + path, MB_OK | MB_ICONWARNING);
}

void CGraphWnd::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_standardList->setGeometry(4, 4, 220, 24);
    m_chartList->setGeometry(230, 4, qMax(100, width() - 234), 24);
    m_chart->setGeometry(4, 32, qMax(0, width() - 8), qMax(0, height() - 36));
}

void CGraphWnd::FillChartList()
{
    m_chartList->clear();
    m_chartList->addItems(ChartNames(m_standard));
    m_chartList->setCurrentIndex(0);
    UpdateChartText();
}

void CGraphWnd::UpdateChartText()
{
    QString text = m_chartList->currentText();
    if (m_person)
        text += QStringLiteral("\n\n") + m_person->GetFirstName() + QLatin1Char(' ') + m_person->GetLastName() +
                QLatin1String(m_person->m_gender == 1 ? " (male)" : " (female)");
    text += QStringLiteral("\n\nThe full-page chart is not available yet.");
    m_chart->setText(text);
}

void CGraphWnd::OnStandardSelected(int index)
{
    SetStandard(m_standardList->itemData(index).toInt());
}
