#pragma once
// CGraphWnd: the "Standard Growth Chart" tab of the main view. A band of controls along the
// top ("+" and "-" for the zoom, the chart list, "Show percentile on chart" and the standard
// list) over one full-page chart of the chart library with the selected person's entries,
// zoomed, scrolled and centred in the rest of the pane. It prints the chart and saves it as a
// BMP file through the chart's own output, and a standard chosen in its list becomes the
// standard of the whole program (UWM_STANDARDCHANGED to the parent).
//
// What the tab does lives in CGraphWndState; this window moves values between the state and
// its controls and paints the chart where the state places it.

#include "panes/GraphChartSource.h"
#include "panes/GraphWndState.h"

#include <QString>
#include <QWidget>

#include <functional>

class CGeneralCalculateObj;
class CHybridDatabase;
class CMessageSink;
class CPersonItemData;
class QCheckBox;
class QComboBox;
class QPrinter;
class QPushButton;
class QScrollBar;

class CGraphWnd : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 140;
    static constexpr int kChartListId = 1030;
    static constexpr int kZoomInId = 1143;
    static constexpr int kZoomOutId = 1144;
    static constexpr int kShowPercentileId = 1145;
    static constexpr int kStandardListId = 1212;

    explicit CGraphWnd(QWidget *parent = nullptr);
    ~CGraphWnd() override;

    // Before Create: the program's calculator and charts' data folder, the records database
    // (for the motor milestones) and where notices go. Tests also hand in a chart source.
    void SetCalculator(CGeneralCalculateObj *calculator) { m_state.SetCalculator(calculator); }
    void SetDataPath(const QString &path) { m_state.SetDataPath(path); }
    void SetDatabase(CHybridDatabase *database);
    void SetMessageSink(CMessageSink *sink) { m_sink = sink; }
    void SetChartSource(const CGraphChartSource &source) { m_state.SetSource(source); }

    // Makes the pane a hidden child of `parent` and fills its lists and first chart.
    bool Create(QWidget *parent);
    // 1 = inches, 1 = pounds; the chart follows.
    void SetUnits(int lengthFlag, int weightFlag);
    // Nothing when `standard` is current; else selects it and fills the chart list for it.
    void SetStandard(int standard);
    // The person to plot (not owned; may be null), given each time the tab is shown.
    void SetPerson(CPersonItemData *person);
    // Asks for a printer (pages 1 to 1) and prints the chart on one page.
    void PrintChart();
    // Saves the chart as a BMP file at `path`.
    void SaveBitmap(const QString &path);
    // Answers the print dialog; the default shows it. Tests set a function that sets up the
    // printer and answers.
    std::function<bool(QPrinter &)> m_askPrinter;

    // The zoom buttons' actions.
    void OnZoomIn();
    void OnZoomOut();

    const CGraphWndState &State() const { return m_state; }
    int GetStandard() const { return m_state.GetStandard(); }
    int GetLengthUnit() const { return m_state.GetLengthUnit(); }
    int GetWeightUnit() const { return m_state.GetWeightUnit(); }
    CPersonItemData *GetPerson() const { return m_state.GetPerson(); }
    CGrowthChartObj *Chart() const { return m_state.Chart(); }
    QComboBox *StandardList() const { return m_standardList; }
    QComboBox *ChartList() const { return m_chartList; }
    QCheckBox *ShowPercentileBox() const { return m_showPercentile; }
    QPushButton *ZoomInButton() const { return m_zoomIn; }
    QPushButton *ZoomOutButton() const { return m_zoomOut; }
    QScrollBar *ScrollBar(CGraphWndState::Axis axis) const { return axis == CGraphWndState::Horizontal ? m_hBar : m_vBar; }
    CQWRect ClientRect() const { return CQWRect(0, 0, width(), height()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void OnInitDialog();
    void OnChartSelected(int position);
    void OnStandardSelected(int index);
    void OnShowPercentileClicked();
    // The chart list, the check box and the scroll bars as the state has them.
    void StateToControls();
    void SyncScrollBars();
    void LayoutControls();
    void Tell(const QString &text);

    CLibraryChartSource m_library;
    CGraphWndState m_state{m_library};
    CMessageSink *m_sink = nullptr;
    QPushButton *m_zoomIn;
    QPushButton *m_zoomOut;
    QComboBox *m_chartList;
    QCheckBox *m_showPercentile;
    QComboBox *m_standardList;
    QScrollBar *m_hBar;
    QScrollBar *m_vBar;
    int m_initialised = 0;
};
