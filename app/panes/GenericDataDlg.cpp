#include "panes/GenericDataDlg.h"

#include "shell/ZovTableListCtrl.h"

CGenericDataDlg::CGenericDataDlg(int templateId, QWidget *parent) : QWidget(parent), m_templateId(templateId)
{
    setAttribute(Qt::WA_StyledBackground, true);
    m_list = new CZovTableListCtrl(this);
    m_list->setObjectName(QStringLiteral("table%1").arg(kTableId));
    m_list->hide();
    hide();
}

CGenericDataDlg::~CGenericDataDlg() = default;

bool CGenericDataDlg::Create(int templateId, QWidget *parent)
{
    m_templateId = templateId;
    setParent(parent);
    hide();
    LayoutTable();
    return true;
}

void CGenericDataDlg::ShowTable(int) {}
void CGenericDataDlg::LoadPerson(CPersonItemData *, int, int) {}
void CGenericDataDlg::SaveBitmap(const QString &) {}
void CGenericDataDlg::PrintCharts() {}
void CGenericDataDlg::ShowPercentileLabels(int) {}

void CGenericDataDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutTable();
}

void CGenericDataDlg::LayoutTable()
{
    // Hidden as 0 x 0 so that the charts below show.
    if (m_table) {
        m_list->setGeometry(0, 0, width(), height());
        m_list->show();
    } else {
        m_list->setGeometry(0, 0, 0, 0);
        m_list->hide();
    }
}
