// Placeholder for the report road of the entry pane: no report page is written yet, so the
// view's report tab keeps the page it has.

#include "entry/InputWnd.h"

void CInputWnd::FillReport(int standard)
{
    Q_UNUSED(standard);
}

void CInputWnd::WriteReport(CReportObj *report)
{
    Q_UNUSED(report);
}

CReportObj *CInputWnd::CreateReportObj(int standard)
{
    Q_UNUSED(standard);
    return nullptr;
}
