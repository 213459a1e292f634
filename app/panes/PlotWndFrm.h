#pragma once
// The "Plot" pane: the trend of a person's entries. A header band shows the person's name,
// birthday and sex, the list of the X quantity and the check list of the quantities to plot,
// with "Refresh" and "Plot settings"; below it the plot window draws the plot. The pane turns
// the entries into plot records, keeps the value ranges, answers the plot's data questions,
// saves the plot as a BMP file, prints it and keeps its choices in the settings.

#include "panes/PlotVariables.h"
#include "panes/PlotWnd.h"
#include "panes/PlotWndFrmState.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <utility>

class CMessageSink;
class CPersonItemData;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CPlotWndFrm : public QWidget, public CPlotDataSource
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 161;
    // The plot window starts below the header band.
    static constexpr int kBandHeight = 115;

    explicit CPlotWndFrm(QWidget *parent = nullptr);
    // Writes the settings and frees the records once the pane was created.
    ~CPlotWndFrm() override;

    // Makes the pane a child of `parent` (hidden): reads the settings, fills both lists and
    // creates the plot window.
    bool Create(QWidget *parent);
    // Clears the records and ranges and reads the series choice; with a person, shows it,
    // builds its records and refreshes.
    void LoadPerson(CPersonItemData *person);
    // "Refresh": reads the series choice, widens the overall range by it and redraws.
    void Refresh();
    // "Plot settings": the tile's settings dialog; the plot is redrawn after OK.
    void OnPlotSettings();
    void SaveBitmap(const QString &path);
    void PrintPlot();
    // The plot as SaveBitmap writes it: the plot window's client size on white.
    QImage PlotImage();
    // Writes the settings now (also done when the pane is destroyed).
    void SaveSettings();

    void SetMessageSink(CMessageSink *sink) { m_sink = sink; }
    // The conversion of z-scores to percentiles (the global calculator's). Without one the
    // percentile series have no values.
    void SetPercentileFromZ(CPercentileFromZ percentileFromZ) { m_percentileFromZ = std::move(percentileFromZ); }
    // The program folder, where a settings file of the installation may lie. Before Create.
    void SetProgramFolder(const QString &folder);

    const CPlotWndFrmState &State() const { return m_state; }
    CPlotWnd &PlotWindow() { return m_plotWnd; }
    QComboBox *XList() const { return m_xList; }
    QTreeWidget *YList() const { return m_yList; }
    // The Y mask of the check list as it stands.
    std::uint32_t CheckedMask() const;
    // The item data of the X list's selection; -1 for none.
    int SelectedXVariable() const;
    int RecordCount() const { return int(m_state.m_records.size()); }
    // The header as one line ("Anna Smith  3/1/2015  F").
    QString PersonText() const;

    void OnPlotGetAxes(int &xVariable, std::uint32_t &yMask) override;
    const CGraphDataArray *OnPlotGetData() override;
    void OnPlotGetSeriesRanges(const double *&minimum, const double *&maximum) override;
    void OnPlotGetValueRange(double &minimum, double &maximum) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void FillXList();
    void FillYList();
    void StateToControls();
    void ControlsToState();
    void Relayout(int width, int height);

    CPlotWndFrmState m_state;
    CMessageSink *m_sink = nullptr;
    CPercentileFromZ m_percentileFromZ;
    QComboBox *m_xList;
    QPushButton *m_refresh;
    QPushButton *m_settings;
    QTreeWidget *m_yList;
    QLineEdit *m_firstName;
    QLineEdit *m_lastName;
    QLineEdit *m_birthday;
    QCheckBox *m_maleBox;
    QCheckBox *m_femaleBox;
    CPlotWnd m_plotWnd;
    bool m_initialised = false;
};
